/*
 * Encodes a text with libqrencode and paints it as 8-bit gray pixels, 0 for dark and 255 for the
 * rest.
 */
#include "support/PaintedQr.h"

#include <qrencode.h>

namespace brevane_test {

GrayImage paintedQr(const std::string& text, int pixelsPerModule, int quietModules)
{
    GrayImage image;
    QRcode* symbol = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_H, QR_MODE_8, 1);
    if (!symbol)
        return image;
    const int modules = symbol->width;
    const int side = (modules + 2 * quietModules) * pixelsPerModule;
    image.width = image.height = side;
    image.pixels.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 255);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Margin pixels fall outside 0 to modules - 1: with 4 pixels per module and 2 quiet
            // modules, x = 7 gives column -1 and x = 8 gives column 0.
            const int row = y / pixelsPerModule - quietModules;
            const int column = x / pixelsPerModule - quietModules;
            const bool inside = row >= 0 && row < modules && column >= 0 && column < modules;
            // Only the lowest bit tells dark from light.
            if (inside && (symbol->data[row * modules + column] & 1))
                image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) +
                             static_cast<std::size_t>(x)] = 0;
        }
    }
    QRcode_free(symbol);
    return image;
}

} // namespace brevane_test
