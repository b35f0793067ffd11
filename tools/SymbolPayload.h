// The bytes that the QR symbols of a gray image carry: every symbol's
// base64 text, joined as the library joins them and decoded whole. Unlike
// the library's reader, no zero byte ends them.
#ifndef BREVANE_TOOL_SYMBOLPAYLOAD_H
#define BREVANE_TOOL_SYMBOLPAYLOAD_H

#include "GrayImage.h"

#include <string>

enum class PayloadVerdict {
    kDecoded,    // bytes holds every decoded byte
    kNoSymbol,   // no symbol with text
    kNotBase64,  // bytes holds the joined texts as found
};

PayloadVerdict readPayload(const GrayImage& image, std::string& bytes);

#endif
