// A QR-only scan with zbar, independent of the library's reader: proves that
// an image is a real QR code and tells what it carries.
#ifndef BREVANE_TEST_QRSCAN_H
#define BREVANE_TEST_QRSCAN_H

#include <string>
#include <vector>

namespace brevane_test {

// Texts of the QR symbols found in a gray image (1 byte per pixel).
std::vector<std::string> scanQrGray(const unsigned char* gray, int width, int height);

// The same for an RGB or RGBA image, taking the red byte as gray.
std::vector<std::string> scanQrChannels(const unsigned char* pixels, int width, int height,
                                        int bytesPerPixel);

// The base64 text of bytes, as the generator puts it into the symbol.
std::string base64Of(const std::string& bytes);

} // namespace brevane_test

#endif
