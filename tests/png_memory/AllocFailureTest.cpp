// Each allocation that an encoding or a decoding makes, libpng's and zlib's
// included, fails in turn.
#include <brevane/PNGHelper.h>

#include "MemoryPng.h"
#include "support/AllocFailure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using namespace brevane_test;

// Far more than either call makes; reaching it means the loop never ends.
constexpr long kMaxAllocations = 1000;

// Heap growth over repeats of an attempt. The first run only warms up: the
// heap's per-thread caches count as in use and settle after one round, while
// a leak grows with every repeat.
long heapGrowth(const std::function<void()>& attempt)
{
    attempt();
    const std::size_t before = heapBytesInUse();
    attempt();
    attempt();
    return static_cast<long>(heapBytesInUse()) - static_cast<long>(before);
}

struct EncodeOutcome {
    bool ok = false;
    bool fired = false;
    bool untouched = false;
    bool returnedBlockFailed = false; // pngData null, pngSize set
    long pngSize = 0;
    std::vector<unsigned char> png;
};

EncodeOutcome encodeFailingAt(long n, const std::vector<unsigned char>& pixels)
{
    char sentinelByte = 0;
    char* pngData = &sentinelByte;
    long pngSize = -5;
    EncodeOutcome outcome;
    {
        AllocationFailure failure = AllocationFailure::after(n);
        outcome.ok = PNGHelper::GetPngDataFromPiexlData(pixels.data(),
                                                        static_cast<long>(pixels.size()), 40,
                                                        30, 6, 8, &pngData, pngSize);
        outcome.fired = failure.fired();
    }
    outcome.pngSize = pngSize;
    outcome.untouched = pngData == &sentinelByte && pngSize == -5;
    outcome.returnedBlockFailed = pngData == nullptr;
    if (outcome.ok) {
        outcome.png.assign(pngData, pngData + pngSize);
        std::free(pngData);
    }
    return outcome;
}

TEST(PngEncoderAllocFailure, EachFailureGivesFalseAndReleasesEverything)
{
    const std::vector<unsigned char> pixels = randomBytes(4 * 40 * 30, 9);
    std::vector<unsigned char> reference;
    ASSERT_TRUE(encodeToMemory(pixels, 40, 30, 6, 8, reference));

    long n = 0;
    long returnedBlockFailures = 0;
    for (; n < kMaxAllocations; ++n) {
        SCOPED_TRACE(testing::Message() << "allocation " << n << " fails");
        const EncodeOutcome outcome = encodeFailingAt(n, pixels);
        if (!outcome.fired) {
            EXPECT_TRUE(outcome.ok);
            EXPECT_TRUE(outcome.png == reference);
            break;
        }
        EXPECT_FALSE(outcome.ok);
        if (outcome.returnedBlockFailed) {
            ++returnedBlockFailures;
            EXPECT_EQ(outcome.pngSize, static_cast<long>(reference.size()));
        } else {
            EXPECT_TRUE(outcome.untouched);
        }
        EXPECT_EQ(heapGrowth([&] { encodeFailingAt(n, pixels); }), 0);
    }
    EXPECT_LT(n, kMaxAllocations);
    EXPECT_GT(n, 3) << "write and info structures, output and returned block at least";
    EXPECT_EQ(returnedBlockFailures, 1) << "the returned block is the only such failure";
}

TEST(PngDecoderAllocFailure, EachFailureGivesFalseAndReleasesEverything)
{
    const std::vector<unsigned char> png = interlacedPalettePng();
    std::vector<unsigned char> reference;
    {
        const GuardedDecode whole(png);
        ASSERT_TRUE(whole.ok);
        reference = whole.bytes();
    }

    long n = 0;
    for (; n < kMaxAllocations; ++n) {
        SCOPED_TRACE(testing::Message() << "allocation " << n << " fails");
        bool fired = false;
        const auto attempt = [&] {
            AllocationFailure failure = AllocationFailure::after(n);
            const GuardedDecode decoded(png);
            fired = failure.fired();
            // libpng may do without an allocation for an optional part.
            if (decoded.ok)
                EXPECT_TRUE(decoded.bytes() == reference);
            else
                EXPECT_TRUE(decoded.untouched());
            EXPECT_TRUE(decoded.ok || fired);
        };
        attempt();
        if (!fired)
            break;
        EXPECT_EQ(heapGrowth(attempt), 0);
    }
    EXPECT_LT(n, kMaxAllocations);
    EXPECT_GT(n, 3) << "read and info structures, pixel block and row table at least";
}

} // namespace
