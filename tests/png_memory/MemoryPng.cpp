/*
 * Wraps the in-memory PNG functions for the tests and builds a small sample file. The two free
 * functions copy the malloc block they receive into a vector and free it, so their callers own no
 * raw memory. GuardedDecode keeps the block until its destructor runs and fills the outputs with
 * sentinels beforehand, which lets a test see whether a failed decode wrote to them.
 */
#include "MemoryPng.h"

#include <brevane/PNGHelper.h>

#include <cstdlib>

namespace brevane_test {

bool encodeToMemory(const std::vector<unsigned char>& pixels, unsigned int width,
                    unsigned int height, int colorType, int bitDepth,
                    std::vector<unsigned char>& png)
{
    // Cleared first, so that after a failure the caller finds an empty vector and not an earlier
    // PNG.
    png.clear();
    char* block = nullptr;
    long size = 0;
    if (!PNGHelper::GetPngDataFromPiexlData(pixels.data(), static_cast<long>(pixels.size()),
                                            width, height, colorType, bitDepth, &block, size))
        return false;
    png.assign(block, block + size);
    std::free(block);
    return true;
}

bool decodeFromMemory(const std::vector<unsigned char>& png, DecodedImage& image)
{
    unsigned char* block = nullptr;
    long size = 0;
    if (!PNGHelper::GetRgbDataFromPngData(png.data(), static_cast<long>(png.size()), &block,
                                          size, image.width, image.height))
        return false;
    image.pixels.assign(block, block + size);
    std::free(block);
    const unsigned long long pixelCount =
        static_cast<unsigned long long>(image.width) * image.height;
    // A decode counts as good only if the size fits the dimensions with 3 or 4 bytes per pixel.
    // The product is formed in 64 bits so that large dimensions do not wrap.
    return pixelCount != 0 && (static_cast<unsigned long long>(size) == 3 * pixelCount ||
                               static_cast<unsigned long long>(size) == 4 * pixelCount);
}

GuardedDecode::GuardedDecode(const unsigned char* png, long size) : pixels(&sentinelByte_)
{
    ok = PNGHelper::GetRgbDataFromPngData(png, size, &pixels, pixelSize, width, height);
}

GuardedDecode::GuardedDecode(const std::vector<unsigned char>& png)
    : GuardedDecode(png.data(), static_cast<long>(png.size()))
{
}

GuardedDecode::~GuardedDecode()
{
    // After a failure pixels may still point at the member sentinelByte_, which did not come from
    // malloc.
    if (ok)
        std::free(pixels);
}

bool GuardedDecode::untouched() const
{
    // These numbers have to equal the starting values of the fields, which the constructor does
    // not set itself; change them together.
    return pixels == &sentinelByte_ && pixelSize == -77 && width == 1234 && height == 5678;
}

// Call only when ok is true: after a failure pixelSize can be -77, and the range would end before
// it begins.
std::vector<unsigned char> GuardedDecode::bytes() const
{
    return std::vector<unsigned char>(pixels, pixels + pixelSize);
}

std::vector<unsigned char> interlacedPalettePng()
{
    PngHeader header;
    header.width = 11;
    header.height = 9;
    header.bitDepth = 2;
    header.colorType = 3;
    header.interlace = 1;
    // Eleven pixels of 2 bits are 22 bits, so a row takes 3 bytes and nine rows take 27.
    const std::vector<unsigned char> rows = randomBytes(3 * 9, 11);
    // Four entries, so each 2-bit index in the random rows has a colour. The tRNS values below
    // cover the first two, and the other two stay opaque.
    const std::vector<unsigned char> palette = {10, 20, 30, 40, 50, 60, 70, 80, 90, 200, 210, 220};
    const std::vector<unsigned char> trns = {0, 128};
    return pngBytesOf(header, rows, palette, trns);
}

} // namespace brevane_test
