// Each allocation that an encoding or a decoding makes, libpng's and zlib's
// included, fails in turn.
#include <brevane/PNGHelper.h>

#include "MemoryPng.h"
#include "support/FailEachAllocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace brevane_test;

// Holds copies only, so an outcome can be checked after the encoder's block is gone.
struct EncodeOutcome {
    bool ok = false;
    bool untouched = false;
    bool returnedBlockFailed = false; // pngData null, pngSize set
    long pngSize = 0;
    std::vector<unsigned char> png;
};

// One encoding of a 40 x 30 RGBA image; the block handed out is copied and
// freed.
EncodeOutcome encode(const std::vector<unsigned char>& pixels)
{
    // The address of a local is one the encoder cannot hand out, so finding it again in pngData
    // means that the pointer was not written.
    char sentinelByte = 0;
    char* pngData = &sentinelByte;
    long pngSize = -5;
    EncodeOutcome outcome;
    outcome.ok = PNGHelper::GetPngDataFromPiexlData(
        pixels.data(), static_cast<long>(pixels.size()), 40, 30, 6, 8, &pngData, pngSize);
    disarmAllocationFailure(); // the copy below is the test's own
    outcome.pngSize = pngSize;
    outcome.untouched = pngData == &sentinelByte && pngSize == -5;
    outcome.returnedBlockFailed = pngData == nullptr;
    // Only a success hands out a block. After a failure pngData may still be the address of the
    // local sentinel, which must not reach free.
    if (outcome.ok) {
        outcome.png.assign(pngData, pngData + pngSize);
        std::free(pngData);
    }
    return outcome;
}

// The reference is encoded before any allocation is made to fail. A run in which no failure fired
// must reproduce it byte for byte; a run with a failure must return false in one of two ways, told
// apart by pngData.
TEST(PngEncoderAllocFailure, EachFailureGivesFalseAndReleasesEverything)
{
    const std::vector<unsigned char> pixels = randomBytes(4 * 40 * 30, 9);
    std::vector<unsigned char> reference;
    ASSERT_TRUE(encodeToMemory(pixels, 40, 30, 6, 8, reference));

    long returnedBlockFailures = 0;
    const long allocations = failEachAllocation(
        [&] { return encode(pixels); },
        [&](const EncodeOutcome& outcome, bool fired) {
            if (!fired) {
                EXPECT_TRUE(outcome.ok);
                EXPECT_TRUE(outcome.png == reference);
                return;
            }
            EXPECT_FALSE(outcome.ok);
            if (outcome.returnedBlockFailed) {
                ++returnedBlockFailures;
                // The PNG was already complete when its block could not be allocated, so pngSize
                // gives the full size although pngData is null.
                EXPECT_EQ(outcome.pngSize, static_cast<long>(reference.size()));
            } else {
                EXPECT_TRUE(outcome.untouched);
            }
        });
    EXPECT_GT(allocations, 3) << "write and info structures, output and returned block at least";
    // A second null result would mean that a failure at some earlier step also overwrote pngData.
    EXPECT_EQ(returnedBlockFailures, 1) << "the returned block is the only such failure";
}

struct DecodeOutcome {
    bool ok = false;
    bool untouched = false;
    std::vector<unsigned char> bytes;
};

// The bytes are copied out because GuardedDecode frees its block when this function returns. They
// are asked for only on success: after a failure there is no block and the size is still a
// sentinel.
DecodeOutcome decode(const std::vector<unsigned char>& png)
{
    const GuardedDecode decoded(png);
    disarmAllocationFailure(); // the copy below is the test's own
    return {decoded.ok, decoded.untouched(),
            decoded.ok ? decoded.bytes() : std::vector<unsigned char>()};
}

// A failed allocation may still end in success, but then the pixels must equal those of the
// undisturbed decode. Returning false when nothing failed is the one combination ruled out at the
// end.
TEST(PngDecoderAllocFailure, EachFailureGivesFalseAndReleasesEverything)
{
    const std::vector<unsigned char> png = interlacedPalettePng();
    const DecodeOutcome whole = decode(png);
    ASSERT_TRUE(whole.ok);

    const long allocations = failEachAllocation(
        [&] { return decode(png); },
        [&](const DecodeOutcome& outcome, bool fired) {
            // libpng may do without an allocation for an optional part.
            if (outcome.ok) {
                EXPECT_TRUE(outcome.bytes == whole.bytes);
            } else {
                EXPECT_TRUE(outcome.untouched);
            }
            EXPECT_TRUE(outcome.ok || fired);
        });
    EXPECT_GT(allocations, 3) << "read and info structures, pixel block and row table at least";
}

} // namespace
