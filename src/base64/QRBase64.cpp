#include <brevane/QRBase64.h>

#include "base64/EncodedLength.h"

#include <climits>

namespace {

constexpr unsigned char kAlphabet[64 + 1] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Beyond the 24 bits of a group: marks a byte outside the alphabet.
constexpr unsigned int kOutside = 1u << 24;

// For each place of a group, what each byte adds to the group's 24 bits:
// its 6-bit value shifted to that place, or kOutside. Shifted in advance, so
// that a group costs four look-ups and no shifts.
struct GroupTables {
    unsigned int bits[4][256];
};

constexpr GroupTables makeGroupTables()
{
    GroupTables tables{};
    for (int place = 0; place < 4; ++place) {
        for (unsigned int& bits : tables.bits[place])
            bits = kOutside;
        for (unsigned int value = 0; value < 64; ++value)
            tables.bits[place][kAlphabet[value]] = value << (18 - 6 * place);
    }
    return tables;
}

constexpr GroupTables kGroup = makeGroupTables();

// The group's 24 bits, with kOutside set if any of its bytes is outside.
inline unsigned int groupBits(const unsigned char* group)
{
    return kGroup.bits[0][group[0]] | kGroup.bits[1][group[1]] | kGroup.bits[2][group[2]] |
           kGroup.bits[3][group[3]];
}

// 1 if c lies in [first, first + count), else 0. Shifted so that the range
// starts at -128, it takes one signed compare, which vector units have for
// bytes.
inline int inRange(unsigned char c, unsigned char first, int count)
{
    return static_cast<signed char>(c + 128 - first) < -128 + count;
}

// The alphabet again, as compares rather than look-ups, so that a block of
// bytes is tested a vector at a time. Setting bit 5 folds capitals onto
// small letters; "/" comes just before the digits. "|", not "||": a branch
// would keep the compiler from vectorising.
inline bool inAlphabet(unsigned char c)
{
    return (inRange(c | 0x20, 'a', 26) | inRange(c, '/', 11) | (c == '+')) != 0;
}

// Bytes tested at once: the test has no early exit, so that the compiler can
// vectorise it, and a block is long enough to repay joining the results.
constexpr unsigned long kBlock = 64;

bool blockInAlphabet(const unsigned char* block)
{
    unsigned char inside = 1;
    for (unsigned long i = 0; i < kBlock; ++i)
        inside &= inAlphabet(block[i]);
    return inside != 0;
}

// Index of the first byte outside the alphabet from the group at i on;
// length if none is.
inline unsigned long firstOutsideFrom(const unsigned char* text, unsigned long i,
                                      unsigned long length)
{
    for (; i < length; i += 4) {
        if (groupBits(text + i) & kOutside) {
            while (inAlphabet(text[i]))
                ++i;
            return i;
        }
    }
    return length;
}

// Index of the first byte outside the alphabet in a text of one or more
// groups; its length if none is. Blocks stop before the last group, where
// most texts hold their padding, so that their test seldom fails.
unsigned long firstOutside(const unsigned char* text, unsigned long length)
{
    const unsigned long lastGroup = length - 4;
    unsigned long i = 0;
    for (; lastGroup - i >= kBlock; i += kBlock)
        if (!blockInAlphabet(text + i))
            return firstOutsideFrom(text, i, length);
    // Beyond 6 groups before the last one, the block that ends there costs
    // less than a test per group, though it overlaps bytes already tested.
    if (lastGroup - i > 24 && lastGroup >= kBlock && blockInAlphabet(text + lastGroup - kBlock))
        i = lastGroup;
    return firstOutsideFrom(text, i, length);
}

// A text of whole groups stops at its first byte outside the alphabet, or
// at its end. Stopping in place 0 or 1 of a group rejects it.
bool rejected(unsigned long stop, unsigned long length)
{
    return stop != length && stop % 4 < 2;
}

// Bytes before an accepted stop: 3 per whole group, and 1 or 2 from the
// group it falls in (place 2 or 3).
unsigned long bytesBefore(unsigned long stop)
{
    return stop / 4 * 3 + (stop % 4 == 0 ? 0 : stop % 4 - 1);
}

// Decodes the text before an accepted stop: every byte read is in the
// alphabet, so no group is checked.
void decodeBefore(const unsigned char* text, unsigned long stop, unsigned char* out)
{
    const unsigned char* const end = text + stop / 4 * 4;
    for (; text != end; text += 4, out += 3) {
        const unsigned int bits = groupBits(text);
        out[0] = static_cast<unsigned char>(bits >> 16);
        out[1] = static_cast<unsigned char>(bits >> 8);
        out[2] = static_cast<unsigned char>(bits);
    }
    const unsigned long place = stop % 4;
    if (place == 0)
        return;
    const unsigned int bits = kGroup.bits[0][text[0]] | kGroup.bits[1][text[1]] |
                              (place == 3 ? kGroup.bits[2][text[2]] : 0);
    out[0] = static_cast<unsigned char>(bits >> 16);
    if (place == 3)
        out[1] = static_cast<unsigned char>(bits >> 8);
}

// Returns the characters written.
unsigned long encodeInto(const unsigned char* src, unsigned long srcLen, unsigned char* dst)
{
    unsigned char* out = dst;
    unsigned long i = 0;
    for (; i + 3 <= srcLen; i += 3, out += 4) {
        const unsigned int bits = (src[i] << 16) | (src[i + 1] << 8) | src[i + 2];
        out[0] = kAlphabet[bits >> 18];
        out[1] = kAlphabet[(bits >> 12) & 0x3F];
        out[2] = kAlphabet[(bits >> 6) & 0x3F];
        out[3] = kAlphabet[bits & 0x3F];
    }
    const unsigned long tail = srcLen - i;
    if (tail != 0) {
        const unsigned int bits = (src[i] << 16) | (tail == 2 ? src[i + 1] << 8 : 0);
        out[0] = kAlphabet[bits >> 18];
        out[1] = kAlphabet[(bits >> 12) & 0x3F];
        out[2] = tail == 2 ? kAlphabet[(bits >> 6) & 0x3F] : '=';
        out[3] = '=';
        out += 4;
    }
    return static_cast<unsigned long>(out - dst);
}

} // namespace

QRBase64::QRBase64() = default;
QRBase64::~QRBase64() = default;
QRBase64& QRBase64::operator=(const QRBase64&) { return *this; }

unsigned long QRBase64::Encode(const unsigned char* src, unsigned long srcLen,
                               unsigned char* dst)
{
    // The length is arithmetic: measuring reads no input.
    if (!dst)
        return static_cast<unsigned long>(brevane::encodedLength(srcLen, ULONG_MAX));
    if (srcLen > brevane::longestEncodable(ULONG_MAX))
        return 0;
    return encodeInto(src, srcLen, dst);
}

unsigned long QRBase64::Decode(const unsigned char* src, unsigned long srcLen,
                               unsigned char* dst)
{
    if (srcLen == 0 || srcLen % 4 != 0)
        return 0;
    // Validating before writing: a text rejected in a later group measures 0,
    // so the caller's buffer may be empty and no group may be written.
    const unsigned long stop = firstOutside(src, srcLen);
    if (rejected(stop, srcLen))
        return 0;
    if (dst)
        decodeBefore(src, stop, dst);
    return bytesBefore(stop);
}
