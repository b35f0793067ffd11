// Small PNG inputs of every colour type and bit depth, built with libpng
// directly, together with what each of the library's decoders must make of
// them.
#ifndef BREVANE_TEST_PNGSAMPLES_H
#define BREVANE_TEST_PNGSAMPLES_H

#include "support/PngFiles.h"

#include <ostream>
#include <string>
#include <vector>

namespace brevane_test {

struct PngFormat {
    int colorType;
    int bitDepth;
    bool trns;
};

// Every colour type and bit depth that PNG allows, with a tRNS chunk where
// the colour type can carry one.
std::vector<PngFormat> allPngFormats();
// The formats without palette or tRNS: what the library's writers take.
std::vector<PngFormat> formatsWithoutPalette();
std::string describe(const PngFormat& format, bool interlaced);
// For test names and messages: by its fields, not its bytes.
void PrintTo(const PngFormat& format, std::ostream* out);

struct Sample {
    PngHeader header;
    std::vector<unsigned char> rows; // PNG's own layout
    std::vector<unsigned char> palette;
    std::vector<unsigned char> trns;
    std::vector<unsigned char> rgb;  // 8-bit R G B per pixel, alpha dropped
    std::vector<unsigned char> rgba; // rgb with the alpha of tRNS: 0 or the entry, else 255
    std::vector<unsigned char> gray; // 1 byte per pixel

    // The in-memory decoder's image: RGBA where the file has tRNS, else RGB.
    const std::vector<unsigned char>& inMemoryDecode() const { return trns.empty() ? rgb : rgba; }
};

// Arbitrary samples; the same seed gives the same image whatever the
// interlacing, so interlaced and plain files must decode alike.
Sample makeSample(const PngFormat& format, bool interlaced, unsigned width, unsigned height,
                  unsigned seed);

// The sample as PNG bytes.
std::vector<unsigned char> pngBytesOf(const Sample& sample);

// Gray of an 8-bit colour: fixed-point weights, truncated.
unsigned char grayOf8(unsigned red, unsigned green, unsigned blue);
// Gray of a 16-bit colour: the same weights rounded, then the high byte.
unsigned char grayOf16(unsigned red, unsigned green, unsigned blue);

} // namespace brevane_test

#endif
