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

// The symbol drawn into a new malloc block of side x side pixels (side =
// 8 x modules) of pixelBytes bytes each: everything white (255 in every
// byte, so an alpha byte is opaque), then the first 3 bytes of each pixel
// of a dark module set to 0. Null when memory runs out.
unsigned char* barePaint(const QRcode& symbol, int pixelBytes, int& side);

// zbar as the reader sets it up (every symbology but SQ code) on a gray
// image of width x height bytes; the decoded base64 of the symbols' joined
// texts, up to its first zero byte. false when none was found.
bool bareScan(const unsigned char* gray, int width, int height, std::string& text);

} // namespace bench

#endif
