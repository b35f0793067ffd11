/*
 * Encodes and decodes base64 on raw buffers, with string wrappers that size the destination first.
 * The raw functions do not check the room at dst, so the caller must provide it. Decoding uses a
 * 256-entry table that inverts the alphabet; "=" is not in it and so reads as outside.
 */
#include "support/PlainBase64.h"

namespace bench {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// One past the largest 6-bit value, so it cannot be taken for a decoded character.
constexpr unsigned char kOutside = 64;

struct DecodeTable {
    unsigned char value[256];
    DecodeTable()
    {
        for (unsigned char& v : value)
            v = kOutside;
        for (unsigned char i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(kAlphabet[i])] = i;
    }
};

const DecodeTable kTable;

} // namespace

unsigned long plainEncode(const unsigned char* src, unsigned long srcLen, unsigned char* dst)
{
    unsigned char* out = dst;
    unsigned long i = 0;
    for (; i + 3 <= srcLen; i += 3) {
        const unsigned int group = (src[i] << 16) | (src[i + 1] << 8) | src[i + 2];
        *out++ = kAlphabet[group >> 18];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = kAlphabet[(group >> 6) & 63];
        *out++ = kAlphabet[group & 63];
    }
    // One or two bytes are left, and the missing low bits count as zero: the single byte 0x4D
    // gives 19 and 16, hence "TQ==".
    if (i < srcLen) {
        const bool two = i + 1 < srcLen;
        const unsigned int group = (src[i] << 16) | (two ? src[i + 1] << 8 : 0);
        *out++ = kAlphabet[group >> 18];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = two ? kAlphabet[(group >> 6) & 63] : '=';
        *out++ = '=';
    }
    return static_cast<unsigned long>(out - dst);
}

unsigned long plainDecode(const unsigned char* src, unsigned long srcLen, unsigned char* dst)
{
    if (srcLen % 4 != 0)
        return 0;
    unsigned char* out = dst;
    for (unsigned long i = 0; i < srcLen; i += 4) {
        const unsigned int s0 = kTable.value[src[i]], s1 = kTable.value[src[i + 1]];
        const unsigned int s2 = kTable.value[src[i + 2]], s3 = kTable.value[src[i + 3]];
        if (s0 == kOutside || s1 == kOutside)
            return 0;
        *out++ = static_cast<unsigned char>((s0 << 2) | (s1 >> 4));
        // With "TQ==" the loop ends here after one byte, (19 << 2) | (16 >> 4) = 77.
        if (s2 == kOutside)
            break;
        *out++ = static_cast<unsigned char>((s1 << 4) | (s2 >> 2));
        if (s3 == kOutside)
            break;
        *out++ = static_cast<unsigned char>((s2 << 6) | s3);
    }
    return static_cast<unsigned long>(out - dst);
}

std::string plainBase64Encode(const std::string& bytes)
{
    // Adding 2 rounds up to whole groups: 4 bytes make 2 groups, 8 characters.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    plainEncode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                reinterpret_cast<unsigned char*>(text.data()));
    return text;
}

std::string plainBase64Decode(const std::string& text)
{
    std::string bytes(text.size() / 4 * 3, '\0');
    // Cuts the buffer from its largest possible size to the count decoded: "TQ==" goes from 3
    // bytes to 1, and a rejected text becomes empty.
    bytes.resize(plainDecode(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                             reinterpret_cast<unsigned char*>(bytes.data())));
    return bytes;
}

} // namespace bench
