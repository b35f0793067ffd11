// PNG bytes in memory to 8-bit gray, with the library's conversion to gray
// (libpng's luminance of the colour channels; alpha dropped, not blended).
#ifndef BREVANE_TOOL_PNGGRAYREADER_H
#define BREVANE_TOOL_PNGGRAYREADER_H

#include "GrayImage.h"

#include <cstddef>

bool hasPngSignature(const unsigned char* bytes, std::size_t count);

// A damaged image gives a problem, never part of an image.
ReadProblem readPngGray(const unsigned char* bytes, std::size_t count, const ImageLimits& limits,
                        GrayImage& image);

#endif
