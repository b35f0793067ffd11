/*
 * Widens packed RGB pixels to RGBA with one alpha; the buffers must not overlap, as writes outrun
 * reads.
 */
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
