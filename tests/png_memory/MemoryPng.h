// Helpers for the in-memory PNG tests: calls of the library that copy its
// blocks into vectors, and the decoder's longest-path input.
#ifndef BREVANE_TEST_MEMORYPNG_H
#define BREVANE_TEST_MEMORYPNG_H

#include "support/ArbitraryBytes.h"
#include "support/PngBytes.h"
#include "support/PngFiles.h"

#include <string>
#include <vector>

namespace brevane_test {

// The encoder's output, its block freed; false leaves png empty.
bool encodeToMemory(const std::vector<unsigned char>& pixels, unsigned int width,
                    unsigned int height, int colorType, int bitDepth,
                    std::vector<unsigned char>& png);

struct DecodedImage {
    std::vector<unsigned char> pixels;
    unsigned int width = 0;
    unsigned int height = 0;
};

// The decoder's output, its block freed, after checking that pixelSize is
// width x height x 3 or 4.
bool decodeFromMemory(const std::vector<unsigned char>& png, DecodedImage& image);

// Calls the decoder with its outputs preset to sentinels, so a failure can
// be checked to have written none of them; frees a block handed out.
class GuardedDecode {
public:
    GuardedDecode(const unsigned char* png, long size);
    explicit GuardedDecode(const std::vector<unsigned char>& png);
    GuardedDecode(const GuardedDecode&) = delete;
    GuardedDecode& operator=(const GuardedDecode&) = delete;
    ~GuardedDecode();

    bool untouched() const;
    std::vector<unsigned char> bytes() const;

    bool ok = false;
    unsigned char* pixels;
    long pixelSize = -77;
    unsigned int width = 1234;
    unsigned int height = 5678;

private:
    unsigned char sentinelByte_ = 0;
};

// A small interlaced palette image with transparency: the decoder's longest
// path (palette, tRNS, packing, all seven passes).
std::vector<unsigned char> interlacedPalettePng();

} // namespace brevane_test

#endif
