// Allocation failures inside GetData: libpng's own give false, the reader's
// array new gives std::bad_alloc, and every path releases what it took.
#include "Decoded.h"
#include "support/FailEachAllocation.h"
#include "support/PngFiles.h"
#include "support/PngSamples.h"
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
    bool untouched = false;
    bool allWritten = false;
    bool sizesWrittenOnly = false;
    bool imageMatches = false; // a successful call decoded the whole image
};

// One call, its outputs summed up and its buffer released.
Outcome readAndRelease(const std::string& path, bool gray,
                       const std::vector<unsigned char>& expected)
{
    Outcome outcome;
    Decoded decoded;
    try {
        outcome.ok = decoded.read(path, gray);
    } catch (const std::bad_alloc&) {
        outcome.threw = true;
    }
    const bool sizesWritten = decoded.width == static_cast<int>(kWidth) &&
                              decoded.height == static_cast<int>(kHeight) &&
                              decoded.size != Decoded::kMark;
    outcome.untouched = decoded.untouched();
    outcome.allWritten = sizesWritten && decoded.pixelsWritten();
    outcome.sizesWrittenOnly = sizesWritten && !decoded.pixelsWritten();
    outcome.imageMatches = outcome.ok && decoded.size == static_cast<long>(expected.size()) &&
                           std::equal(expected.begin(), expected.end(), decoded.bytes());
    return outcome;
}

class GetDataAllocation : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        const Sample sample = makeSample({PNG_COLOR_TYPE_RGB, 8, false}, true, kWidth, kHeight, 3);
        ASSERT_TRUE(writeRawPng(path_, sample.header, sample.rows));
        Decoded whole;
        ASSERT_TRUE(whole.read(path_, GetParam()));
        expected_.assign(whole.bytes(), whole.bytes() + whole.size);
    }

    TempDir dir_;
    std::string path_ = dir_.file("in.png");
    std::vector<unsigned char> expected_;
};

TEST_P(GetDataAllocation, EveryFailingAllocationIsReportedAndReleased)
{
    int falses = 0, throws = 0;
    failEachAllocation([this] { return readAndRelease(path_, GetParam(), expected_); },
                       [&](const Outcome& outcome, bool fired) {
                           if (!fired) {
                               EXPECT_TRUE(outcome.ok);
                           } else if (outcome.ok) {
                               // A failure the C library absorbs (a stream
                               // left unbuffered) must not change the image.
                               EXPECT_TRUE(outcome.imageMatches);
                           } else if (outcome.threw) {
                               // Only the buffer and its row table come from
                               // array new.
                               EXPECT_TRUE(outcome.sizesWrittenOnly || outcome.allWritten);
                               ++throws;
                           } else {
                               // Before the image data nothing is written;
                               // during it, all four.
                               EXPECT_TRUE(outcome.untouched || outcome.allWritten);
                               ++falses;
                           }
                       });
    EXPECT_EQ(throws, 2);
    EXPECT_GT(falses, 0);
}

// One allocation of the reader's own, by its size: the pixel buffer (its
// outputs but the pixels written) or the row table (all four written).
TEST_P(GetDataAllocation, FailedBufferOrRowTableThrowsAndReleases)
{
    const struct {
        const char* name;
        std::size_t bytes;
        bool pixelsWritten;
    } cases[] = {
        {"pixel buffer", (GetParam() ? 1 : 3) * kWidth * kHeight, false},
        {"row table", kHeight * sizeof(png_bytep), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool fired = runWithFailure(
            [&c] { return AllocationFailure::ofSize(c.bytes); },
            [this] { return readAndRelease(path_, GetParam(), expected_); },
            [&c](const Outcome& outcome, bool) {
                EXPECT_TRUE(outcome.threw);
                EXPECT_TRUE(c.pixelsWritten ? outcome.allWritten : outcome.sizesWrittenOnly);
            });
        EXPECT_TRUE(fired);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, GetDataAllocation, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "gray" : "colour"; });

} // namespace
