#include "support/Versions.h"

#include "support/PlainBase64.h"

#include <qrencode.h>

#include <stdexcept>

namespace bench {

namespace {

// Text bytes for each version, in the middle of or near the top of the range
// that gives it (1..3, 49..63, 493..522 and 913..954 bytes).
long textBytes(int version)
{
    switch (version) {
    case 1: return 3;
    case 8: return 60;
    case 29: return 510;
    case 40: return 950;
    default: throw std::invalid_argument("no text chosen for this version");
    }
}

} // namespace

std::string textForVersion(int version)
{
    std::string text(static_cast<std::size_t>(textBytes(version)), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    return text;
}

int versionOf(const std::string& text)
{
    const std::string base64 = plainBase64Encode(text);
    QRcode* symbol = QRcode_encodeString(base64.c_str(), 0, QR_ECLEVEL_H, QR_MODE_8, 1);
    const int version = symbol ? symbol->version : 0;
    QRcode_free(symbol);
    return version;
}

} // namespace bench
