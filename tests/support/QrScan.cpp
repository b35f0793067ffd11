/*
 * Reads QR codes out of raw pixels with zbar and encodes bytes as base64 for comparison. Colour
 * images are first reduced to one byte per pixel, then take the same path as gray ones.
 */
#include "support/QrScan.h"

#include <brevane/QRBase64.h>

#include <zbar.h>

using namespace zbar; // zbar.h puts its C interface in this namespace under C++

namespace brevane_test {

std::vector<std::string> scanQrGray(const unsigned char* gray, int width, int height)
{
    std::vector<std::string> texts;
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // ZBAR_NONE addresses all symbologies at once. Switching them off must come before enabling
    // QR, or QR would be off too.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // With no cleanup handler zbar leaves the buffer to the caller, so gray must stay alive until
    // the image is destroyed.
    zbar_image_set_data(image, gray, static_cast<unsigned long>(width) * height, nullptr);
    zbar_scan_image(scanner, image);
    // The texts are copied with their explicit length, which keeps embedded zero bytes, and before
    // the image that owns the symbols goes.
    for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s; s = zbar_symbol_next(s))
        texts.emplace_back(zbar_symbol_get_data(s), zbar_symbol_get_data_length(s));
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return texts;
}

std::vector<std::string> scanQrChannels(const unsigned char* pixels, int width, int height,
                                        int bytesPerPixel)
{
    std::vector<unsigned char> gray(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < gray.size(); ++i)
        gray[i] = pixels[i * bytesPerPixel];
    return scanQrGray(gray.data(), width, height);
}

std::string base64Of(const std::string& bytes)
{
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    // The first call, without a buffer, gives the length for the string; the second fills it.
    std::string text(QRBase64::Encode(src, bytes.size(), nullptr), '\0');
    QRBase64::Encode(src, bytes.size(), reinterpret_cast<unsigned char*>(text.data()));
    return text;
}

} // namespace brevane_test
