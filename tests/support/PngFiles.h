// An independent view of PNG files: libpng called directly by the test,
// not through the library under test.
#ifndef BREVANE_TEST_PNGFILES_H
#define BREVANE_TEST_PNGFILES_H

#include <string>
#include <vector>

namespace brevane_test {

struct PngHeader {
    unsigned int width = 0;
    unsigned int height = 0;
    int bitDepth = 0;
    int colorType = 0;
    int interlace = 0;
};

// The IHDR fields, read from the bytes; false when the file has no IHDR.
bool readPngHeader(const std::string& path, PngHeader& header);

// The image as 8-bit RGBA through libpng's simplified read API.
bool decodeRgba(const std::string& path, PngHeader& header, std::vector<unsigned char>& rgba);

// The rows exactly as stored (no transformation), concatenated.
bool decodeRawRows(const std::string& path, PngHeader& header, std::vector<unsigned char>& rows);

// Writes rows in PNG's own layout with libpng directly. palette and trns
// are written when not empty (trns: raw tRNS chunk bytes).
bool writeRawPng(const std::string& path, const PngHeader& header,
                 const std::vector<unsigned char>& rows,
                 const std::vector<unsigned char>& paletteRgb = {},
                 const std::vector<unsigned char>& trns = {});

// The same two through PNG bytes in memory (by way of a temporary file).
bool decodeRawRowsOf(const std::vector<unsigned char>& png, PngHeader& header,
                     std::vector<unsigned char>& rows);
std::vector<unsigned char> pngBytesOf(const PngHeader& header,
                                      const std::vector<unsigned char>& rows,
                                      const std::vector<unsigned char>& paletteRgb = {},
                                      const std::vector<unsigned char>& trns = {});

// 1 byte per pixel, 0 black, 255 white.
struct GrayImage {
    int width = 0;  // pixels
    int height = 0; // pixels
    std::vector<unsigned char> pixels;
};

// An 8-bit gray file of the image.
bool writeGrayPng(const std::string& path, const GrayImage& image);

} // namespace brevane_test

#endif
