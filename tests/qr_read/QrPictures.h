// Images for the reader tests: the generator's QR codes, QR codes of raw
// texts made with libqrencode directly, a drawn EAN-13 barcode, composed on
// a white gray canvas and turned into RGB pixels or PNG files.
#ifndef BREVANE_TEST_QRPICTURES_H
#define BREVANE_TEST_QRPICTURES_H

#include <string>
#include <utility>
#include <vector>

namespace qr_read_test {

// 1 byte per pixel, 0 black, 255 white.
struct GrayImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // R G B per pixel
};

// The generator's RGB image of text; empty when it declines the text.
RgbImage generatedRgb(const std::string& text);
GrayImage redBytesOf(const RgbImage& image);

// A QR code (level H, 8 pixels per module, no quiet zone) carrying raw
// exactly as given, not base64-encoded.
GrayImage rawQr(const std::string& raw);

// An EAN-13 barcode of 12 digits and its check digit, 3 pixels per module,
// 60 pixels high, with its quiet zones.
GrayImage ean13(const std::string& twelveDigits);
std::string withEanCheckDigit(const std::string& twelveDigits);

struct Placed {
    const GrayImage* image;
    int left; // pixels
    int top;  // pixels
};

// A white canvas with the parts pasted at their top-left corners.
GrayImage compose(int width, int height, const std::vector<Placed>& parts);

// Gray 0 becomes dark, anything else light.
RgbImage twoColour(const GrayImage& image, const unsigned char dark[3],
                   const unsigned char light[3]);

// An 8-bit gray PNG file of the image.
bool writeGrayPng(const std::string& path, const GrayImage& image);

// Every symbol that zbar finds with all symbologies enabled, in zbar's
// order, as (symbology name, text): what the reader sees before it filters.
std::vector<std::pair<std::string, std::string>> scanAllSymbologies(const GrayImage& image);

// Deterministic arbitrary bytes, the same on every platform.
std::string randomBytes(std::size_t count, unsigned long long seed);

// The text the reader hands back for text: its bytes up to the first zero.
std::string upToFirstZero(const std::string& text);

} // namespace qr_read_test

#endif
