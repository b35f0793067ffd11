// What the pixel overload of the generator hands out, in a form tests can
// compare, and the module matrix read back from the pixels.
#ifndef BREVANE_TEST_QRIMAGE_H
#define BREVANE_TEST_QRIMAGE_H

#include <string>
#include <vector>

namespace qr_test {

struct QrImage {
    bool ok = false;
    std::vector<unsigned char> rgb; // copy of the returned buffer
    long size = 0;
    int width = 0;
    int height = 0;

    bool operator==(const QrImage& other) const
    {
        return ok == other.ok && rgb == other.rgb && size == other.size &&
               width == other.width && height == other.height;
    }
};

// Generates with a default-constructed object and releases the buffer.
QrImage generateImage(const std::string& text, bool flag = true);

// Dark modules, row by row, when every pixel is black or white and every
// 8 x 8 block is uniform; empty otherwise (the reason goes to *why).
std::vector<bool> modulesOf(const QrImage& image, std::string* why);

// The module matrix that libqrencode, called directly, makes for the
// base64 text.
std::vector<bool> referenceModules(const std::string& base64);

// Bytes whose base64 text holds digits only, so that it packs as densely as
// a QR symbol allows; bytes must be a multiple of 3.
std::string digitsOnlyBase64Source(std::size_t bytes);

} // namespace qr_test

#endif
