/*
 * The bare baselines' shared path from text to image and back. A text becomes base64, then a
 * libqrencode symbol, then a block of pixels; scanning runs the other way, from gray pixels
 * through zbar to the decoded text.
 */
#include "support/BareSteps.h"

#include "support/PlainBase64.h"

#include <zbar.h>

#include <cstdlib>
#include <cstring>

namespace bench {

QRcode* bareSymbol(const std::string& text)
{
    // Base64 has no zero bytes, so binary text survives the C string that libqrencode takes.
    const std::string base64 = plainBase64Encode(text);
    return QRcode_encodeString(base64.c_str(), 0, QR_ECLEVEL_H, QR_MODE_8, 1);
}

unsigned char* barePaint(const QRcode& symbol, int pixelBytes, int& side)
{
    // A version 1 symbol has 21 modules per side, which gives 168 pixels.
    side = symbol.width * kPixelsPerModule;
    const std::size_t rowBytes = static_cast<std::size_t>(side) * pixelBytes;
    auto* image = static_cast<unsigned char*>(std::malloc(rowBytes * side));
    if (!image)
        return nullptr;
    std::memset(image, 255, rowBytes * side);
    const unsigned char* module = symbol.data;
    for (int r = 0; r < symbol.width; ++r)
        for (int c = 0; c < symbol.width; ++c, ++module) {
            // Only the lowest bit tells dark from light; libqrencode uses the others to mark the
            // module's role.
            if (!(*module & 1))
                continue;
            // Top left pixel of the module: at 21 modules and 3 bytes per pixel, row 1, column 2
            // starts at 1 * 8 * 504 + 2 * 8 * 3 = 4080.
            unsigned char* top = image + r * kPixelsPerModule * rowBytes +
                                 static_cast<std::size_t>(c) * kPixelsPerModule * pixelBytes;
            for (int y = 0; y < kPixelsPerModule; ++y)
                for (int x = 0; x < kPixelsPerModule; ++x)
                    std::memset(top + y * rowBytes + x * pixelBytes, 0, 3);
        }
    return image;
}

bool bareScan(const unsigned char* gray, int width, int height, std::string& text)
{
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_t* image = zbar::zbar_image_create();
    // ZBAR_NONE addresses every symbology, so this must come before the SQ code line or it would
    // turn that one on again.
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_SQCODE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // With no cleanup handler zbar does not free the pixels: they stay the caller's and must
    // outlive the image.
    zbar::zbar_image_set_data(image, gray, static_cast<unsigned long>(width) * height, nullptr);
    zbar::zbar_scan_image(scanner, image);
    std::string joined;
    for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image); symbol;
         symbol = zbar::zbar_symbol_next(symbol))
        joined += zbar::zbar_symbol_get_data(symbol);
    zbar::zbar_image_destroy(image);
    zbar::zbar_image_scanner_destroy(scanner);
    // Like the reader: the text up to its first zero byte.
    text = plainBase64Decode(joined).c_str();
    // Judged by what zbar found, not by the decoded text, which may be empty if it starts with a
    // zero byte.
    return !joined.empty();
}

} // namespace bench
