/*
 * Checks UTF-8 and quotes arbitrary bytes as JSON strings. Both public functions walk the string
 * by sequenceLength, which is 0 where no valid sequence starts; one stops there, the other puts in
 * a replacement and goes on.
 */
#include "JsonLine.h"

#include <cstdio>

namespace {

// Length in bytes of the UTF-8 sequence at bytes[at], 0 when it is not one.
std::size_t sequenceLength(const std::string& bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    unsigned char low = 0x80; // bounds of the second byte, which rule out
    unsigned char high = 0xbf; // overlong forms, surrogates and > U+10FFFF
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // A second byte below 0xa0 after 0xe0 would be an overlong form: e0 80 80 is refused.
        // After 0xed, one above 0x9f would give a surrogate.
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        // Bytes 0x80 to 0xc1 and those from 0xf5 up can't begin a sequence.
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of the string is refused before
    // its missing bytes are looked at.
    if (bytes.size() - at < length || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(at + i) & 0xc0) != 0x80)
            return 0;
    return length;
}

void appendEscaped(unsigned char byte, std::string& out)
{
    switch (byte) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    if (byte < 0x20) {
        char escaped[7];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
        out += escaped;
    } else {
        out += static_cast<char>(byte);
    }
}

} // namespace

bool isValidUtf8(const std::string& bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = sequenceLength(bytes, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string jsonString(const std::string& bytes)
{
    std::string out = "\"";
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = sequenceLength(bytes, at);
        if (length == 0) {
            out += "\xef\xbf\xbd";
            // Only one byte is skipped, as the next may start a valid sequence: c3 41 gives
            // U+FFFD, then A.
            ++at;
        } else if (length == 1) {
            appendEscaped(static_cast<unsigned char>(bytes[at]), out);
            ++at;
        } else {
            out.append(bytes, at, length);
            at += length;
        }
    }
    return out + "\"";
}
