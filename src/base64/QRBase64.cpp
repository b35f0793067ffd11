#include <brevane/QRBase64.h>

#include "base64/EncodedLength.h"

#include <climits>

namespace {

const unsigned char kAlphabet[64 + 1] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 6-bit value of each 7-bit byte; kOutside marks bytes not in the alphabet.
const unsigned char kOutside = 255;
const unsigned char kValueOf[128] = {
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 62,  255, 255, 255, 63,
    52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  255, 255, 255, 255, 255, 255,
    255, 0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,
    15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  255, 255, 255, 255, 255,
    255, 26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,
    41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  255, 255, 255, 255, 255,
};

unsigned char valueOf(unsigned char character)
{
    return character < 128 ? kValueOf[character] : kOutside;
}

// Emits one output byte unless only measuring.
inline void put(unsigned char* dst, unsigned long& count, unsigned int byte)
{
    if (dst)
        dst[count] = static_cast<unsigned char>(byte);
    ++count;
}

// One walk over the groups; writes to dst unless it is null.
unsigned long decodeGroups(const unsigned char* src, unsigned long srcLen, unsigned char* dst)
{
    if (srcLen % 4 != 0)
        return 0;
    unsigned long count = 0;
    for (unsigned long i = 0; i < srcLen; i += 4) {
        const unsigned int s0 = valueOf(src[i]);
        const unsigned int s1 = valueOf(src[i + 1]);
        if (s0 == kOutside || s1 == kOutside)
            return 0;
        put(dst, count, ((s0 << 2) | (s1 >> 4)) & 0xFF);
        const unsigned int s2 = valueOf(src[i + 2]);
        if (s2 == kOutside)
            return count;
        put(dst, count, (((s1 & 0x0F) << 4) | (s2 >> 2)) & 0xFF);
        const unsigned int s3 = valueOf(src[i + 3]);
        if (s3 == kOutside)
            return count;
        put(dst, count, (((s2 & 0x03) << 6) | s3) & 0xFF);
    }
    return count;
}

} // namespace

QRBase64::QRBase64() = default;
QRBase64::~QRBase64() = default;
QRBase64& QRBase64::operator=(const QRBase64&) { return *this; }

unsigned long QRBase64::Encode(const unsigned char* src, unsigned long srcLen,
                               unsigned char* dst)
{
    if (brevane::encodedLength(srcLen, ULONG_MAX) == 0)
        return 0;
    unsigned long count = 0;
    unsigned long i = 0;
    for (; srcLen - i >= 3; i += 3) {
        const unsigned int b0 = src[i], b1 = src[i + 1], b2 = src[i + 2];
        put(dst, count, kAlphabet[b0 >> 2]);
        put(dst, count, kAlphabet[((b0 & 0x03) << 4) | (b1 >> 4)]);
        put(dst, count, kAlphabet[((b1 & 0x0F) << 2) | (b2 >> 6)]);
        put(dst, count, kAlphabet[b2 & 0x3F]);
    }
    const unsigned long tail = srcLen - i;
    if (tail == 1) {
        const unsigned int b0 = src[i];
        put(dst, count, kAlphabet[b0 >> 2]);
        put(dst, count, kAlphabet[(b0 & 0x03) << 4]);
        put(dst, count, '=');
        put(dst, count, '=');
    } else if (tail == 2) {
        const unsigned int b0 = src[i], b1 = src[i + 1];
        put(dst, count, kAlphabet[b0 >> 2]);
        put(dst, count, kAlphabet[((b0 & 0x03) << 4) | (b1 >> 4)]);
        put(dst, count, kAlphabet[(b1 & 0x0F) << 2]);
        put(dst, count, '=');
    }
    return count;
}

unsigned long QRBase64::Decode(const unsigned char* src, unsigned long srcLen,
                               unsigned char* dst)
{
    // A text rejected in a later group measures 0, so the caller's buffer may
    // be empty: the earlier groups' bytes must not be written at all.
    if (dst && decodeGroups(src, srcLen, nullptr) == 0)
        return 0;
    return decodeGroups(src, srcLen, dst);
}
