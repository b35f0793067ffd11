#include "qr/SymbolScan.h"

#include "qr/SymbolOutline.h"

#include <zbar.h>

#include <memory>
#include <vector>

using namespace zbar; // zbar.h puts its C interface in this namespace under C++

namespace brevane {

namespace {

// False symbols run along a QR symbol's modules, up to its outer edge, and
// the outline that the scanner gives for a symbol drawn without quiet zone
// can sit a pixel or two inside that edge and lean a little. One module of
// the library's drawing covers that; a barcode printed beside the symbol
// stays apart by its own quiet zone.
constexpr long long kOutlineMarginPixels = 8;

struct ScannerDestroy {
    void operator()(zbar_image_scanner_t* scanner) const { zbar_image_scanner_destroy(scanner); }
};
struct ImageDestroy {
    void operator()(zbar_image_t* image) const { zbar_image_destroy(image); }
};
using ScannerPtr = std::unique_ptr<zbar_image_scanner_t, ScannerDestroy>;
using ImagePtr = std::unique_ptr<zbar_image_t, ImageDestroy>;

LocationPoint locationPoint(const zbar_symbol_t* symbol, unsigned index)
{
    LocationPoint point;
    point.x = zbar_symbol_get_loc_x(symbol, index);
    point.y = zbar_symbol_get_loc_y(symbol, index);
    return point;
}

bool liesWithin(const zbar_symbol_t* symbol, const std::vector<LocationPoint>& outline)
{
    const unsigned count = zbar_symbol_get_loc_size(symbol);
    if (count == 0)
        return false;
    for (unsigned i = 0; i < count; ++i)
        if (!pointWithinOutline(locationPoint(symbol, i), outline.data(), outline.size(),
                                kOutlineMarginPixels))
            return false;
    return true;
}

// Whether symbol, not a QR symbol itself, lies inside a QR symbol of the scan.
bool isQrArtefact(const zbar_symbol_t* symbol, const zbar_image_t* image)
{
    if (zbar_symbol_get_type(symbol) == ZBAR_QRCODE)
        return false;
    std::vector<LocationPoint> outline;
    for (const zbar_symbol_t* qr = zbar_image_first_symbol(image); qr; qr = zbar_symbol_next(qr)) {
        if (zbar_symbol_get_type(qr) != ZBAR_QRCODE)
            continue;
        outline.clear();
        const unsigned count = zbar_symbol_get_loc_size(qr);
        for (unsigned i = 0; i < count; ++i)
            outline.push_back(locationPoint(qr, i));
        if (liesWithin(symbol, outline))
            return true;
    }
    return false;
}

} // namespace

bool appendSymbolTexts(const unsigned char* gray, int width, int height, std::string& text)
{
    if (width <= 0 || height <= 0)
        return false;
    const ScannerPtr scanner(zbar_image_scanner_create());
    const ImagePtr image(zbar_image_create());
    if (!scanner || !image)
        return false;
    zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    // zbar's SQ-code decoder leaks on some images and takes time quadratic
    // in the length of a dark run (minutes for a 1,000,000-pixel row).
    zbar_image_scanner_set_config(scanner.get(), ZBAR_SQCODE, ZBAR_CFG_ENABLE, 0);
    zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
    // No cleanup handler: the gray pixels stay the caller's.
    zbar_image_set_data(image.get(), gray,
                        static_cast<unsigned long>(width) * static_cast<unsigned long>(height),
                        nullptr);
    zbar_scan_image(scanner.get(), image.get());

    bool found = false;
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image.get()); symbol;
         symbol = zbar_symbol_next(symbol)) {
        if (isQrArtefact(symbol, image.get()))
            continue;
        if (const char* data = zbar_symbol_get_data(symbol))
            text += data;
        found = true;
    }
    return found;
}

} // namespace brevane
