// The RGB images the library draws, as the RGBA images of PNG files with
// alpha.
#ifndef BREVANE_TOOL_PIXELLAYOUTS_H
#define BREVANE_TOOL_PIXELLAYOUTS_H

#include <cstddef>

// rgba receives pixelCount * 4 bytes: each RGB pixel followed by alpha.
void rgbToRgba(const unsigned char* rgb, std::size_t pixelCount, unsigned char alpha,
               unsigned char* rgba);

#endif
