// Images for the reader tests: the generator's QR codes and a drawn EAN-13
// barcode, composed on a white gray canvas and turned into RGB pixels.
#ifndef BREVANE_TEST_QRPICTURES_H
#define BREVANE_TEST_QRPICTURES_H

#include "support/PngFiles.h"

#include <string>
#include <utility>
#include <vector>

namespace qr_read_test {

using brevane_test::GrayImage;

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // R G B per pixel
};

// The generator's RGB image of text; empty when it declines the text.
RgbImage generatedRgb(const std::string& text);
GrayImage redBytesOf(const RgbImage& image);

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

// Every symbol that zbar finds with all symbologies enabled, in zbar's
// order, as (symbology name, text): what the reader sees before it filters.
std::vector<std::pair<std::string, std::string>> scanAllSymbologies(const GrayImage& image);

// The text the reader hands back for text: its bytes up to the first zero.
std::string upToFirstZero(const std::string& text);

} // namespace qr_read_test

#endif
