/*
 * Draws the pictures that the reader tests scan, and scans them with zbar directly for comparison.
 * A QR code goes from generatedRgb through redBytesOf to a gray image, compose pastes it beside
 * others such as an ean13 barcode, and twoColour turns the canvas back into RGB for the pixel
 * reader. In the gray images 0 is dark and 255 is light.
 */
#include "QrPictures.h"

#include <brevane/QRGenerator.h>

#include <zbar.h>

#include <cstdlib>
#include <cstring>

using namespace zbar; // zbar.h puts its C interface in this namespace under C++

namespace qr_read_test {

namespace {

constexpr int kEanModulePixels = 3;
constexpr int kEanHeight = 60;
// EAN-13 asks for 11 light modules on the left and 7 on the right; the wider one is used on both
// sides.
constexpr int kEanQuietModules = 11;

// EAN-13 digit patterns (1 = bar): the left-hand odd-parity set; the
// even-parity set and the right-hand set derive from it.
const char* const kLeftOdd[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                  "0110001", "0101111", "0111011", "0110111", "0001011"};
// Which left-hand digits use even parity, by the first digit.
const char* const kParity[10] = {"OOOOOO", "OOEOEE", "OOEEOE", "OOEEEO", "OEOOEE",
                                 "OEEOOE", "OEEEOO", "OEOEOE", "OEOEEO", "OEEOEO"};

// The right-hand pattern is the complement of the odd one: 0 goes from 0001101 to 1110010.
std::string rightHand(int digit)
{
    std::string bits = kLeftOdd[digit];
    for (char& bit : bits)
        bit = bit == '1' ? '0' : '1';
    return bits;
}

// The even pattern is the right-hand one read backwards: 0 goes from 1110010 to 0100111.
std::string leftEven(int digit)
{
    const std::string right = rightHand(digit);
    return std::string(right.rbegin(), right.rend());
}

} // namespace

RgbImage generatedRgb(const std::string& text)
{
    RgbImage image;
    unsigned char* pixels = nullptr;
    long size = 0;
    QRGenerator generator;
    // A fresh image, so the size is 0 x 0 whatever the failed call left in width and height.
    if (!generator.GeneratorQR(text, &pixels, &size, &image.width, &image.height, true))
        return RgbImage();
    image.pixels.assign(pixels, pixels + size);
    std::free(pixels);
    return image;
}

GrayImage redBytesOf(const RgbImage& image)
{
    GrayImage gray;
    gray.width = image.width;
    gray.height = image.height;
    for (std::size_t i = 0; i < image.pixels.size(); i += 3)
        gray.pixels.push_back(image.pixels[i]);
    return gray;
}

// Weights alternate 1, 3 from the left. For 400638133393 the sum is 89, so the check digit is 1.
// The outer % 10 matters when the sum is a multiple of 10: it gives 0 where 10 would yield a
// character past '9'.
std::string withEanCheckDigit(const std::string& twelveDigits)
{
    int sum = 0;
    for (std::size_t i = 0; i < twelveDigits.size(); ++i)
        sum += (twelveDigits[i] - '0') * (i % 2 ? 3 : 1);
    return twelveDigits + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The first digit has no bars of its own: it picks the parity pattern of the next six, so 4 gives
// OEOOEE. Guards and digits make 3 + 42 + 5 + 42 + 3 = 95 modules; with the quiet zones that is
// 117 modules, or 351 pixels.
GrayImage ean13(const std::string& twelveDigits)
{
    const std::string digits = withEanCheckDigit(twelveDigits);
    const int first = digits[0] - '0';
    std::string bits = "101";
    for (int i = 1; i <= 6; ++i) {
        const int digit = digits[i] - '0';
        bits += kParity[first][i - 1] == 'O' ? kLeftOdd[digit] : leftEven(digit);
    }
    bits += "01010";
    for (int i = 7; i <= 12; ++i)
        bits += rightHand(digits[i] - '0');
    bits += "101";

    GrayImage image;
    const int modules = static_cast<int>(bits.size()) + 2 * kEanQuietModules;
    image.width = modules * kEanModulePixels;
    image.height = kEanHeight;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 255);
    for (int y = 0; y < image.height; ++y)
        for (std::size_t m = 0; m < bits.size(); ++m)
            if (bits[m] == '1')
                std::memset(&image.pixels[static_cast<std::size_t>(y) * image.width +
                                          (kEanQuietModules + m) * kEanModulePixels],
                            0, kEanModulePixels);
    return image;
}

// Nothing is clipped, so each part must lie wholly inside the canvas. Where parts overlap, the
// later one wins.
GrayImage compose(int width, int height, const std::vector<Placed>& parts)
{
    GrayImage canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.pixels.assign(static_cast<std::size_t>(width) * height, 255);
    for (const Placed& part : parts)
        for (int y = 0; y < part.image->height; ++y)
            std::memcpy(&canvas.pixels[static_cast<std::size_t>(part.top + y) * width + part.left],
                        &part.image->pixels[static_cast<std::size_t>(y) * part.image->width],
                        part.image->width);
    return canvas;
}

RgbImage twoColour(const GrayImage& image, const unsigned char dark[3],
                   const unsigned char light[3])
{
    RgbImage rgb;
    rgb.width = image.width;
    rgb.height = image.height;
    for (unsigned char gray : image.pixels) {
        const unsigned char* colour = gray == 0 ? dark : light;
        rgb.pixels.insert(rgb.pixels.end(), colour, colour + 3);
    }
    return rgb;
}

std::vector<std::pair<std::string, std::string>> scanAllSymbologies(const GrayImage& image)
{
    std::vector<std::pair<std::string, std::string>> symbols;
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // ZBAR_NONE as the symbology applies the setting to all of them.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* zimage = zbar_image_create();
    zbar_image_set_format(zimage, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(zimage, static_cast<unsigned>(image.width),
                        static_cast<unsigned>(image.height));
    // The null handler leaves the pixels with the caller: zbar reads them in place and does not
    // free them.
    zbar_image_set_data(zimage, image.pixels.data(), image.pixels.size(), nullptr);
    zbar_scan_image(scanner, zimage);
    // The names and texts are copied here because zbar's strings go away with the image. The text
    // is taken as a C string, so it ends at a zero byte.
    for (const zbar_symbol_t* s = zbar_image_first_symbol(zimage); s; s = zbar_symbol_next(s))
        symbols.emplace_back(zbar_get_symbol_name(zbar_symbol_get_type(s)),
                             zbar_symbol_get_data(s));
    zbar_image_destroy(zimage);
    zbar_image_scanner_destroy(scanner);
    return symbols;
}

std::string upToFirstZero(const std::string& text)
{
    // Without a zero byte find gives npos, and substr then takes the whole text.
    return text.substr(0, text.find('\0'));
}

} // namespace qr_read_test
