// The library's drawing of a text's QR symbol, as the encode command hands
// it on: RGB pixels, 8 x 8 per module.
#ifndef BREVANE_TOOL_QRPICTURE_H
#define BREVANE_TOOL_QRPICTURE_H

#include <string>
#include <vector>

constexpr int kPixelsPerModule = 8;

struct RgbImage {
    int width = 0;  // pixels
    int height = 0; // pixels
    std::vector<unsigned char> pixels; // R G B, rows without gap
};

enum class DrawVerdict { kDrawn, kTooLong, kOutOfMemory };

DrawVerdict drawSymbol(const std::string& text, RgbImage& image);

// Surrounds the image with margin modules of white.
void addQuietZone(RgbImage& image, int margin);

#endif
