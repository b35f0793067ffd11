/*
 * Widens an RGB picture to four bytes per pixel, with one alpha value throughout, has the library
 * encode it into a buffer, and copies that buffer to the caller's string.
 */
#include "PngOutput.h"

#include "PixelLayouts.h"

#include <brevane/PNGHelper.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kPngColorTypeRgba = 6;
constexpr int kBitsPerSample = 8;

struct MallocFree {
    void operator()(char* block) const { std::free(block); }
};

} // namespace

bool encodeRgbaPng(const RgbImage& image, unsigned char alpha, std::string& png)
{
    // The width is cast first so that the product is computed in size_t, not int.
    const std::size_t pixelCount = static_cast<std::size_t>(image.width) * image.height;
    std::vector<unsigned char> rgba(pixelCount * 4);
    rgbToRgba(image.pixels.data(), pixelCount, alpha, rgba.data());

    char* bytes = nullptr;
    long size = 0;
    if (!PNGHelper::GetPngDataFromPiexlData(rgba.data(), static_cast<long>(rgba.size()),
                                            static_cast<unsigned int>(image.width),
                                            static_cast<unsigned int>(image.height),
                                            kPngColorTypeRgba, kBitsPerSample, &bytes, size))
        return false;
    // Owned before the copy, so that the buffer is freed even when assign throws.
    const std::unique_ptr<char, MallocFree> owner(bytes);
    png.assign(bytes, static_cast<std::size_t>(size));
    return true;
}
