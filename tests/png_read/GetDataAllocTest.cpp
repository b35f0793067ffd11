// Allocation failures inside GetData: libpng's own give false, the reader's
// array new gives std::bad_alloc, and every path releases what it took.
#include "Decoded.h"
#include "PngSamples.h"
#include "support/AllocFailure.h"
#include "support/OpenFiles.h"
#include "support/PngFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <new>

using namespace brevane_test;
using namespace png_read_test;

namespace {

constexpr unsigned kWidth = 37;  // pixels; sizes that no libpng allocation shares
constexpr unsigned kHeight = 29; // pixels

struct Outcome {
    bool ok = false;
    bool threw = false;
    bool fired = false;
    bool untouched = false;
    bool allWritten = false;
    bool sizesWrittenOnly = false;
    bool leaked = false;
    bool fileLeftOpen = false;
    bool imageMatches = false; // a successful call decoded the whole image
};

// One call with a failure armed by arm(); the buffer handed back is released
// before the heap is compared.
template <typename Arm>
Outcome readWithFailure(const std::string& path, bool gray,
                        const std::vector<unsigned char>& expected, Arm arm)
{
    Outcome outcome;
    Decoded decoded;
    const int filesBefore = openFileCount();
    const std::size_t heapBefore = heapBytesInUse();
    {
        AllocationFailure failure = arm();
        try {
            outcome.ok = decoded.read(path, gray);
        } catch (const std::bad_alloc&) {
            outcome.threw = true;
        }
        outcome.fired = failure.fired();
    }
    const bool sizesWritten = decoded.width == static_cast<int>(kWidth) &&
                              decoded.height == static_cast<int>(kHeight) &&
                              decoded.size != Decoded::kMark;
    outcome.untouched = decoded.untouched();
    outcome.allWritten = sizesWritten && decoded.pixelsWritten();
    outcome.sizesWrittenOnly = sizesWritten && !decoded.pixelsWritten();
    outcome.imageMatches = outcome.ok && decoded.size == static_cast<long>(expected.size()) &&
                           std::equal(expected.begin(), expected.end(), decoded.bytes());
    decoded.releasePixels();
    outcome.leaked = heapBytesInUse() != heapBefore;
    outcome.fileLeftOpen = openFileCount() != filesBefore;
    return outcome;
}

class GetDataAllocation : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        const Sample sample = makeSample({PNG_COLOR_TYPE_RGB, 8, false}, true, kWidth, kHeight, 3);
        ASSERT_TRUE(writeRawPng(path_, sample.header, sample.rows));
        Decoded warmUp;
        ASSERT_TRUE(warmUp.read(path_, GetParam()));
        expected_.assign(warmUp.bytes(), warmUp.bytes() + warmUp.size);
    }

    TempDir dir_;
    std::string path_ = dir_.file("in.png");
    std::vector<unsigned char> expected_;
};

TEST_P(GetDataAllocation, EveryFailingAllocationIsReportedAndReleased)
{
    int falses = 0, throws = 0;
    for (long n = 0;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        const Outcome outcome = readWithFailure(path_, GetParam(), expected_,
                                                [n] { return AllocationFailure::after(n); });
        EXPECT_FALSE(outcome.leaked);
        EXPECT_FALSE(outcome.fileLeftOpen);
        if (!outcome.fired) {
            EXPECT_TRUE(outcome.ok);
            break;
        }
        if (outcome.ok) {
            // A failure the C library absorbs (a stream left unbuffered)
            // must not change the image.
            EXPECT_TRUE(outcome.imageMatches);
        } else if (outcome.threw) {
            // Only the buffer and its row table come from array new.
            EXPECT_TRUE(outcome.sizesWrittenOnly || outcome.allWritten);
            ++throws;
        } else {
            // Before the image data nothing is written; during it, all four.
            EXPECT_TRUE(outcome.untouched || outcome.allWritten);
            ++falses;
        }
    }
    EXPECT_EQ(throws, 2);
    EXPECT_GT(falses, 0);
}

TEST_P(GetDataAllocation, FailedBufferLeavesPixelsUntouched)
{
    const std::size_t bufferBytes = GetParam() ? kWidth * kHeight : 3 * kWidth * kHeight;
    const Outcome outcome = readWithFailure(path_, GetParam(), expected_, [bufferBytes] {
        return AllocationFailure::ofSize(bufferBytes);
    });
    EXPECT_TRUE(outcome.fired && outcome.threw);
    EXPECT_TRUE(outcome.sizesWrittenOnly);
    EXPECT_FALSE(outcome.leaked || outcome.fileLeftOpen);
}

TEST_P(GetDataAllocation, FailedRowTableHandsTheBufferToTheCaller)
{
    const std::size_t tableBytes = kHeight * sizeof(png_bytep);
    const Outcome outcome = readWithFailure(path_, GetParam(), expected_, [tableBytes] {
        return AllocationFailure::ofSize(tableBytes);
    });
    EXPECT_TRUE(outcome.fired && outcome.threw);
    EXPECT_TRUE(outcome.allWritten);
    EXPECT_FALSE(outcome.leaked || outcome.fileLeftOpen);
}

INSTANTIATE_TEST_SUITE_P(BothModes, GetDataAllocation, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "gray" : "colour"; });

} // namespace
