// An RGB picture as the bytes of an 8-bit RGBA PNG file.
#ifndef BREVANE_TOOL_PNGOUTPUT_H
#define BREVANE_TOOL_PNGOUTPUT_H

#include "QrPicture.h"

#include <string>

// false when libpng could not encode it (out of memory).
bool encodeRgbaPng(const RgbImage& image, unsigned char alpha, std::string& png);

#endif
