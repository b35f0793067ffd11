// JPEG bytes in memory to 8-bit gray: the JPEG's own luma, as libjpeg
// decodes it. JPEG is the tool's format, for photos of codes; the library
// reads PNG only.
#ifndef BREVANE_TOOL_JPEGGRAYREADER_H
#define BREVANE_TOOL_JPEGGRAYREADER_H

#include "GrayImage.h"

#include <cstddef>

bool hasJpegSignature(const unsigned char* bytes, std::size_t count);

// A damaged image gives a problem, never part of an image: libjpeg's
// warnings (data cut off or corrupt) count as damage too.
ReadProblem readJpegGray(const unsigned char* bytes, std::size_t count, const ImageLimits& limits,
                         GrayImage& image);

#endif
