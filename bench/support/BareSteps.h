// Steps that several bare baselines share: libqrencode and zbar called
// directly, with the plainest loops around them.
#ifndef BREVANE_BENCH_BARESTEPS_H
#define BREVANE_BENCH_BARESTEPS_H

#include <qrencode.h>

#include <string>

namespace bench {

constexpr int kPixelsPerModule = 8;

// The symbol of text's base64 form, level H, smallest version; release with
// QRcode_free. Null when none holds it.
QRcode* bareSymbol(const std::string& text);

// Whether pixel (x, y) of the 8-pixels-per-module drawing is dark.
inline bool darkAt(const QRcode& symbol, int x, int y)
{
    return symbol.data[(y / kPixelsPerModule) * symbol.width + x / kPixelsPerModule] & 1;
}

// zbar with every symbology on a gray image of width x height bytes; the
// decoded base64 of the symbols' joined texts, up to its first zero byte.
// false when none was found.
bool bareScan(const unsigned char* gray, int width, int height, std::string& text);

} // namespace bench

#endif
