/*
 * Turns the generator's raw output into values that tests can compare, and builds the values to
 * compare them with. generateImage copies the returned buffer, modulesOf shrinks that copy to one
 * flag per module, and referenceModules gives the same layout from a symbol painted without the
 * generator.
 */
#include "QrImage.h"

#include <brevane/QRGenerator.h>

#include "support/PaintedQr.h"

#include <cstdlib>

namespace qr_test {

QrImage generateImage(const std::string& text, bool flag)
{
    QrImage image;
    unsigned char* pixels = nullptr;
    QRGenerator generator;
    image.ok = generator.GeneratorQR(text, &pixels, &image.size, &image.width, &image.height,
                                     flag);
    if (image.ok)
        image.rgb.assign(pixels, pixels + image.size);
    // Runs after the copy above; free accepts null, which pixels still is if a failed call left it
    // alone.
    std::free(pixels);
    return image;
}

std::vector<bool> modulesOf(const QrImage& image, std::string* why)
{
    const int side = image.width / 8;
    const auto pixel = [&](int y, int x) {
        return &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
    };
    // Sized from the width alone, so the image must be square with a side that is a multiple of 8.
    std::vector<bool> dark(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = pixel(y, x);
            const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
            const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255;
            if (!black && !white) {
                *why = "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") is neither black nor white";
                return {};
            }
            // Pixel (13, 5) is compared with (8, 0), the top-left of its block. That corner was
            // visited earlier and found black or white, so its red byte is enough.
            const bool blockDark = pixel(y - y % 8, x - x % 8)[0] == 0;
            if (black != blockDark) {
                *why = "block of pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") is not uniform";
                return {};
            }
            dark[static_cast<std::size_t>(y / 8) * side + x / 8] = black;
        }
    }
    return dark;
}

std::vector<bool> referenceModules(const std::string& base64)
{
    // One pixel per module and no margin, so pixel i is module i.
    const brevane_test::GrayImage symbol = brevane_test::paintedQr(base64, 1, 0);
    std::vector<bool> dark(symbol.pixels.size());
    for (std::size_t i = 0; i < dark.size(); ++i)
        dark[i] = symbol.pixels[i] == 0;
    return dark;
}

std::string digitsOnlyBase64Source(std::size_t bytes)
{
    // Base64 values 52..61 are the characters '0'..'9'.
    std::string source;
    for (std::size_t group = 0; group < bytes / 3; ++group) {
        // Four 6-bit values fill three bytes: group 0 packs 52, 53, 54, 55 into D3 5D B7, whose
        // base64 is "0123".
        unsigned bits = 0;
        for (int k = 0; k < 4; ++k)
            bits = (bits << 6) | (52 + (group * 4 + k) % 10);
        source += static_cast<char>(bits >> 16);
        source += static_cast<char>((bits >> 8) & 0xFF);
        source += static_cast<char>(bits & 0xFF);
    }
    return source;
}

} // namespace qr_test
