// The encoder's output count against the width of its counting type: a
// count that would wrap is refused, so no caller sizes a short buffer by it.
// Tested on the size check alone, with no gigabytes of input.
#include "base64/EncodedLength.h"

#include <brevane/QRBase64.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

using brevane::encodedLength;

constexpr unsigned long long kMax32 = 0xFFFFFFFFull;
constexpr unsigned long long kMax64 = ~0ull;
constexpr unsigned long long kGiB = 1ull << 30;

TEST(EncodedLength, FourCharactersPerStartedGroupUntilTheCountWraps)
{
    const struct {
        unsigned long long srcLen, limit, length;
    } cases[] = {
        {0, kMax32, 0},
        {1, kMax32, 4},
        {3, kMax32, 4},
        {4, kMax32, 8},
        {kMax32 / 4 * 3, kMax32, kMax32 / 4 * 4},  // the last count that fits 32 bits
        {kMax32 / 4 * 3 + 1, kMax32, 0},            // one byte more: a new group
        {3 * kGiB, kMax32, 0},                      // 3 GiB
        {3 * kGiB, kMax64, 4 * kGiB},
        {kMax64 / 4 * 3, kMax64, kMax64 / 4 * 4},
        {kMax64 / 4 * 3 + 1, kMax64, 0},
        {kMax64, kMax64, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encodedLength(c.srcLen, c.limit), c.length)
            << c.srcLen << " bytes, limit " << c.limit;
}

// The filling Encode refuses by this bound alone, without the count.
TEST(EncodedLength, LongestEncodableIsTheLastLengthWithACount)
{
    for (unsigned long long limit : {4ull, 7ull, 8ull, 100ull, kMax32, kMax64}) {
        const unsigned long long longest = brevane::longestEncodable(limit);
        EXPECT_NE(encodedLength(longest, limit), 0u) << "limit " << limit;
        EXPECT_EQ(encodedLength(longest + 1, limit), 0u) << "limit " << limit;
    }
    EXPECT_EQ(brevane::longestEncodable(3), 0u); // no group fits
}

// Encode refuses such an input before reading a byte of it, whatever the
// width of unsigned long.
TEST(EncodedLength, EncodeRefusesAnInputWhoseCountWouldWrap)
{
    const unsigned char unread[1] = {0};
    const unsigned long tooLong = ULONG_MAX / 4 * 3 + 1;
    EXPECT_EQ(QRBase64::Encode(unread, tooLong, nullptr), 0u);
    unsigned char dst[4] = {1, 2, 3, 4};
    EXPECT_EQ(QRBase64::Encode(unread, tooLong, dst), 0u);
    EXPECT_EQ(dst[0], 1);
}

} // namespace
