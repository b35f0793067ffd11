/*
 * Turns a text into a QR code and reads it back, first through pixels in memory and then through a
 * PNG file, and reports the first step that goes wrong, or an empty string.
 */
#include "RoundTrip.h"

#include "RandomText.h"

#include <brevane/QRGenerator.h>
#include <brevane/QRReader.h>

#include <cstdlib>

namespace brevane_soak {

namespace {

std::string throughPixels(const std::string& text)
{
    unsigned char* pixels = nullptr;
    long size = 0;
    int width = 0;
    int height = 0;
    QRGenerator generator;
    // A text that cannot be generated ends the trip here with kRefused, so throughFile never sees
    // it.
    if (!generator.GeneratorQR(text, &pixels, &size, &width, &height, false))
        return kRefused;
    std::string result;
    QRReader reader;
    const bool read = reader.ReadQR(pixels, static_cast<int>(size), width, height, result);
    std::free(pixels);
    if (!read)
        return "pixels: not read";
    // Reading stops at a zero byte: "ab", zero, "cd" must come back as "ab", and a text that
    // starts with zero as empty.
    return result == upToZero(text) ? "" : "pixels: wrong text";
}

std::string throughFile(const std::string& text, const std::string& path, unsigned char alpha)
{
    QRGenerator generator;
    if (!generator.GeneratorQR(text, path, alpha))
        return "file: not generated";
    std::string result;
    QRReader reader;
    if (!reader.ReadQR(path, result))
        return "file: not read";
    return result == upToZero(text) ? "" : "file: wrong text";
}

} // namespace

std::string roundTrip(const std::string& text, const std::string& path, unsigned char alpha)
{
    const std::string pixels = throughPixels(text);
    if (!pixels.empty())
        return pixels;
    return throughFile(text, path, alpha);
}

} // namespace brevane_soak
