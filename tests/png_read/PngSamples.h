// Small PNG inputs of every colour type and bit depth, built with libpng
// directly, together with what the reader must make of them.
#ifndef BREVANE_TEST_PNGSAMPLES_H
#define BREVANE_TEST_PNGSAMPLES_H

#include "support/PngFiles.h"

#include <ostream>
#include <string>
#include <vector>

namespace png_read_test {

struct Format {
    int colorType;
    int bitDepth;
    bool trns;
};

// Every colour type and bit depth that PNG allows, with a tRNS chunk where
// the colour type can carry one.
std::vector<Format> allFormats();
std::string describe(const Format& format, bool interlaced);
// For test names and messages: by its fields, not its bytes.
void PrintTo(const Format& format, std::ostream* out);

struct Sample {
    brevane_test::PngHeader header;
    std::vector<unsigned char> rows; // PNG's own layout
    std::vector<unsigned char> palette;
    std::vector<unsigned char> trns;
    std::vector<unsigned char> rgb;  // 8-bit R G B per pixel, alpha dropped
    std::vector<unsigned char> gray; // 1 byte per pixel
};

// Arbitrary samples; the same seed gives the same image whatever the
// interlacing, so interlaced and plain files must decode alike.
Sample makeSample(const Format& format, bool interlaced, unsigned width, unsigned height,
                  unsigned seed);

// Gray of an 8-bit colour: fixed-point weights, truncated.
unsigned char grayOf8(unsigned red, unsigned green, unsigned blue);
// Gray of a 16-bit colour: the same weights rounded, then the high byte.
unsigned char grayOf16(unsigned red, unsigned green, unsigned blue);

// Bytes of one stored row: width * channels * depth bits, rounded up.
unsigned long long fileRowBytes(const Format& format, unsigned width);

} // namespace png_read_test

#endif
