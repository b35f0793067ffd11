#include "PixelLayouts.h"

void rgbToRgba(const unsigned char* rgb, std::size_t pixelCount, unsigned char alpha,
               unsigned char* rgba)
{
    for (std::size_t i = 0; i < pixelCount; ++i, rgb += 3, rgba += 4) {
        rgba[0] = rgb[0];
        rgba[1] = rgb[1];
        rgba[2] = rgb[2];
        rgba[3] = alpha;
    }
}

void rgbaToRgbInPlace(unsigned char* pixels, std::size_t pixelCount)
{
    // Each RGB pixel lands at or before its RGBA source, so a forward walk
    // never overwrites a byte it has yet to read.
    const unsigned char* from = pixels;
    unsigned char* to = pixels;
    for (std::size_t i = 0; i < pixelCount; ++i, from += 4, to += 3) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    }
}
