/*
 * Collects the texts of an image's symbols into one string and decodes that in two passes, the
 * first for the length.
 */
#include "SymbolPayload.h"

#include "qr/SymbolScan.h"

#include <brevane/QRBase64.h>

PayloadVerdict readPayload(const GrayImage& image, std::string& bytes)
{
    std::string text;
    if (!brevane::appendSymbolTexts(image.pixels.get(), static_cast<int>(image.width),
                                    static_cast<int>(image.height), text) ||
        text.empty())
        return PayloadVerdict::kNoSymbol;

    const auto* base64 = reinterpret_cast<const unsigned char*>(text.data());
    // With no output buffer this call only measures; a length of 0 is taken as not base64.
    const unsigned long length = QRBase64::Decode(base64, text.size(), nullptr);
    if (length == 0) {
        bytes = text;
        return PayloadVerdict::kNotBase64;
    }
    bytes.assign(length, '\0');
    QRBase64::Decode(base64, text.size(), reinterpret_cast<unsigned char*>(&bytes[0]));
    return PayloadVerdict::kDecoded;
}
