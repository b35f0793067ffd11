// Damaged and cut-off copies of valid PNGs: each must give false with the
// outputs untouched, or a whole image; never a read outside the bytes given
// (each copy is its own heap block of exactly its size, for the sanitizers).
#include "MemoryPng.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace brevane_test;

struct Fixture {
    const char* name;
    std::vector<unsigned char> png;
};

std::vector<Fixture> fixtures()
{
    PngHeader rgb16;
    rgb16.width = 5;
    rgb16.height = 4;
    rgb16.bitDepth = 16;
    rgb16.colorType = 2;
    const std::vector<unsigned char> key = {0, 1, 0, 2, 0, 3};
    return {
        {"interlaced palette with tRNS", interlacedPalettePng()},
        {"16-bit RGB with tRNS", pngBytesOf(rgb16, randomBytes(6 * 5 * 4, 21), {}, key)},
    };
}

// A result handed out must be a whole image: width x height pixels of 3 or 4
// bytes.
void expectWholeOrUntouched(const GuardedDecode& decoded)
{
    if (!decoded.ok) {
        EXPECT_TRUE(decoded.untouched());
        return;
    }
    const long pixelCount = static_cast<long>(decoded.width) * decoded.height;
    EXPECT_TRUE(decoded.pixelSize == 3 * pixelCount || decoded.pixelSize == 4 * pixelCount)
        << decoded.width << " x " << decoded.height << " in " << decoded.pixelSize << " bytes";
}

TEST(PngDecoderSweep, EveryPrefixGivesFalseOrTheWholeImage)
{
    for (const Fixture& fixture : fixtures()) {
        SCOPED_TRACE(fixture.name);
        ASSERT_FALSE(fixture.png.empty());
        const GuardedDecode whole(fixture.png);
        ASSERT_TRUE(whole.ok);
        for (std::size_t size = 0; size < fixture.png.size(); ++size) {
            SCOPED_TRACE(testing::Message() << "first " << size << " bytes");
            const std::vector<unsigned char> prefix(fixture.png.begin(),
                                                    fixture.png.begin() + static_cast<long>(size));
            const GuardedDecode decoded(prefix);
            if (decoded.ok) {
                // Only the chunks after the image data may be missing.
                EXPECT_EQ(decoded.width, whole.width);
                EXPECT_EQ(decoded.height, whole.height);
                EXPECT_TRUE(decoded.bytes() == whole.bytes());
            } else {
                EXPECT_TRUE(decoded.untouched());
            }
        }
    }
}

TEST(PngDecoderSweep, FlippedBytesGiveFalseOrAWholeImage)
{
    const unsigned char masks[] = {0x01, 0x10, 0x80, 0xFF};
    for (const Fixture& fixture : fixtures()) {
        SCOPED_TRACE(fixture.name);
        for (std::size_t at = 0; at < fixture.png.size(); ++at) {
            for (unsigned char mask : masks) {
                // With CRCs fixed the damage reaches the header values and the
                // compressed data instead of stopping at the CRC check.
                for (bool fixCrcs : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "byte " << at << " ^ " << int(mask)
                                                    << (fixCrcs ? ", CRCs fixed" : ""));
                    std::vector<unsigned char> damaged = fixture.png;
                    damaged[at] ^= mask;
                    if (fixCrcs)
                        fixChunkCrcs(damaged);
                    expectWholeOrUntouched(GuardedDecode(damaged));
                }
            }
        }
    }
}

} // namespace
