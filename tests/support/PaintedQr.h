// QR symbols made by libqrencode called directly, not through the library:
// what the library's symbols are compared with, and symbols of texts that
// the generator would not make (raw, not base64).
#ifndef BREVANE_TEST_PAINTEDQR_H
#define BREVANE_TEST_PAINTEDQR_H

#include "support/PngFiles.h"

#include <string>

namespace brevane_test {

// The symbol of text exactly as given, at level H in 8-bit mode as the
// generator asks for it, each module a square of pixelsPerModule pixels,
// inside a white margin of quietModules modules. Empty when no symbol holds
// the text.
GrayImage paintedQr(const std::string& text, int pixelsPerModule, int quietModules);

} // namespace brevane_test

#endif
