/*
 * Turns a text into RGB pixels through the library's generator and, as a separate step, frames
 * them in white. Both work on the caller's image, whose width, height and pixels must agree: the
 * frame is computed from all three. Drawing therefore comes first, and its verdict must be kDrawn
 * before the margin is added.
 */
#include "QrPicture.h"

#include <brevane/QRGenerator.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kRgbBytes = 3;

struct MallocFree {
    void operator()(unsigned char* block) const { std::free(block); }
};

} // namespace

DrawVerdict drawSymbol(const std::string& text, RgbImage& image)
{
    // The generator says false for both a text too long and a failed
    // allocation; only the latter writes a null pointer.
    unsigned char untouched = 0;
    unsigned char* pixels = &untouched;
    long size = 0;
    if (!QRGenerator().GeneratorQR(text, &pixels, &size, &image.width, &image.height, true))
        return pixels ? DrawVerdict::kTooLong : DrawVerdict::kOutOfMemory;
    const std::unique_ptr<unsigned char, MallocFree> owner(pixels);
    image.pixels.assign(pixels, pixels + size);
    return DrawVerdict::kDrawn;
}

void addQuietZone(RgbImage& image, int margin)
{
    if (margin <= 0)
        return;
    // A margin of 4 gives 32 pixels a side: a 168-pixel image grows to 232.
    const int border = margin * kPixelsPerModule;
    const int width = image.width + 2 * border;
    const int height = image.height + 2 * border;
    std::vector<unsigned char> framed(static_cast<std::size_t>(width) * height * kRgbBytes, 255);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * kRgbBytes;
    // In that example row 0 starts at pixel 32 * 232 + 32 = 7456.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                    framed.begin() + static_cast<std::ptrdiff_t>(
                                         ((static_cast<std::size_t>(y) + border) * width + border) *
                                         kRgbBytes));
    // Set only now, because the copy needs the old size.
    image.width = width;
    image.height = height;
    image.pixels.swap(framed);
}
