// Helpers for the in-memory PNG tests: calls of the library that copy its
// blocks into vectors, an independent decode of PNG bytes, and chunk surgery
// for damaged inputs.
#ifndef BREVANE_TEST_MEMORYPNG_H
#define BREVANE_TEST_MEMORYPNG_H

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

// Raw rows and header of PNG bytes, decoded by the test's own libpng reader.
bool decodeRawRowsOf(const std::vector<unsigned char>& png, PngHeader& header,
                     std::vector<unsigned char>& rows);

// PNG bytes written by the test's own libpng writer.
std::vector<unsigned char> pngBytesOf(const PngHeader& header,
                                      const std::vector<unsigned char>& rows,
                                      const std::vector<unsigned char>& paletteRgb = {},
                                      const std::vector<unsigned char>& trns = {});

struct Chunk {
    std::string type;
    std::size_t start = 0;  // offset of the length field
    std::size_t length = 0; // data bytes
};

// The chunks after the signature; false when they do not tile the bytes.
bool walkChunks(const std::vector<unsigned char>& png, std::vector<Chunk>& chunks);

// Recomputes every chunk's CRC, so that damage reaches past the CRC check.
void fixChunkCrcs(std::vector<unsigned char>& png);

std::vector<unsigned char> randomBytes(std::size_t count, unsigned int seed);

// Row size in bytes of PNG's own layout.
std::size_t rowBytesOf(unsigned int width, int colorType, int bitDepth);

} // namespace brevane_test

#endif
