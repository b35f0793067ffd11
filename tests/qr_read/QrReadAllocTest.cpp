// Allocation failures inside both readers: array new and the string give
// std::bad_alloc, failed C allocations give false, and every path releases
// the zbar objects, the gray image and the decode buffer.
//
// zbar does not check its own allocations (a failed one crashes inside it),
// so failures are placed only at the allocations of PNG decoding and of the
// readers themselves, never inside a scan.
#include <brevane/PNGHelper.h>
#include <brevane/QRGenerator.h>
#include <brevane/QRReader.h>

#include "QrPictures.h"
#include "support/ArbitraryBytes.h"
#include "support/FailEachAllocation.h"
#include "support/QrScan.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

using namespace brevane_test;
using namespace qr_read_test;

namespace {

struct Outcome {
    bool ok = false;
    bool threw = false;
    std::string result;
};

using Read = std::function<bool(std::string&)>;

// One reading into a result that starts as entry.
Outcome readFrom(const std::string& entry, const Read& read)
{
    Outcome outcome;
    outcome.result = entry;
    try {
        outcome.ok = read(outcome.result);
    } catch (const std::bad_alloc&) {
        outcome.threw = true;
    }
    return outcome;
}

// The gray decoding that a reading of a file starts with.
bool decodeGray(const std::string& path)
{
    int width = 0, height = 0;
    void* pixels = nullptr;
    long size = 0;
    bool ok = false;
    try {
        ok = PNGHelper::GetData(path.c_str(), &width, &height, &pixels, &size, true);
    } catch (const std::bad_alloc&) {
    }
    delete[] static_cast<unsigned char*>(pixels);
    return ok;
}

std::string withoutZeroBytes(std::string bytes)
{
    for (char& byte : bytes)
        byte = byte == '\0' ? '0' : byte;
    return bytes;
}

class QrReadAllocation : public ::testing::Test {
protected:
    void SetUp() override
    {
        QRGenerator generator;
        ASSERT_TRUE(generator.GeneratorQR(text_, path_, 255));
        ASSERT_FALSE(image_.pixels.empty());
        // State that the C library and zbar build on first use stays out of
        // the counts.
        std::string warmUp;
        ASSERT_TRUE(file_(warmUp));
        warmUp.clear();
        ASSERT_TRUE(pixels_(warmUp));
    }

    // 700 bytes: decode buffers of 701 or more bytes, sizes that nothing
    // else in a reading asks for.
    const std::string text_ = withoutZeroBytes(randomText(700, 11));
    const RgbImage image_ = generatedRgb(text_);
    TempDir dir_;
    const std::string path_ = dir_.file("qr.png");
    const Read file_ = [this](std::string& result) { return QRReader().ReadQR(path_, result); };
    const Read pixels_ = [this](std::string& result) {
        return QRReader().ReadQR(image_.pixels.data(), static_cast<int>(image_.pixels.size()),
                                 image_.width, image_.height, result);
    };
};

TEST_F(QrReadAllocation, OwnAllocationsFailWithBadAlloc)
{
    const std::string entry = "QUJD"; // "ABC"
    const std::string joined = base64Of(text_);
    // A long entry, so that the string and the decode buffer ask for sizes
    // of their own: the scanner must not meet the failure first.
    const std::string longEntry(1000, 'Q'); // 750 bytes, none of them zero
    std::string grown = longEntry;
    grown += joined;

    const std::size_t grayBytes = static_cast<std::size_t>(image_.width) * image_.height;
    const struct {
        const char* name;
        const Read* read;
        std::string entry;
        std::size_t failingSize;
        std::string resultAfter;
    } cases[] = {
        {"file: gray image", &file_, entry, grayBytes, ""},
        {"file: row table, the gray image already handed out", &file_, entry,
         image_.height * sizeof(void*), ""},
        {"file: decode buffer", &file_, entry, text_.size() + 1, joined},
        {"pixels: gray image", &pixels_, entry, grayBytes, entry},
        {"pixels: string growing while the scanner is open", &pixels_, longEntry,
         grown.capacity() + 1, longEntry},
        {"pixels: decode buffer", &pixels_, longEntry, 750 + text_.size() + 1,
         longEntry + joined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool fired = runWithFailure(
            [&c] { return AllocationFailure::ofSize(c.failingSize); },
            [&c] { return readFrom(c.entry, *c.read); },
            [&c](const Outcome& outcome, bool) {
                EXPECT_TRUE(outcome.threw);
                EXPECT_EQ(outcome.result, c.resultAfter);
            });
        EXPECT_TRUE(fired);
    }
}

// Every allocation that decoding the file makes, in turn: each failure ends
// in false or std::bad_alloc with an empty result, or is absorbed and the
// text still comes back whole.
TEST_F(QrReadAllocation, EveryFailureWhileTheFileIsDecodedIsReleased)
{
    // A reading of the file allocates first what GetData allocates.
    const long decodingAllocations = failEachAllocation(
        [this] { return decodeGray(path_); },
        [](bool ok, bool fired) { EXPECT_TRUE(ok || fired); });
    ASSERT_GT(decodingAllocations, 0);

    failFirstAllocations(decodingAllocations, [this] { return readFrom("entry", file_); },
                         [this](const Outcome& outcome, bool) {
                             EXPECT_EQ(outcome.result, outcome.ok ? text_ : "");
                         });
}

} // namespace
