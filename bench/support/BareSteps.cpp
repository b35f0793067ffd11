#include "support/BareSteps.h"

#include "support/PlainBase64.h"

#include <zbar.h>

namespace bench {

QRcode* bareSymbol(const std::string& text)
{
    const std::string base64 = plainBase64Encode(text);
    return QRcode_encodeString(base64.c_str(), 0, QR_ECLEVEL_H, QR_MODE_8, 1);
}

bool bareScan(const unsigned char* gray, int width, int height, std::string& text)
{
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_t* image = zbar::zbar_image_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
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
    return !joined.empty();
}

} // namespace bench
