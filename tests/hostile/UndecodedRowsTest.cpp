// A file whose image data breaks off: GetData hands back the pixels decoded
// and zero for the others, whatever the heap held before.
#include "HostilePngs.h"

#include "support/PngBytes.h"
#include "support/PngSamples.h"
#include "support/TempDir.h"

#include <brevane/PNGHelper.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace hostile_test;

constexpr unsigned kWidth = 64;  // pixels
constexpr unsigned kHeight = 32; // pixels

unsigned char pixelAt(unsigned x, unsigned y)
{
    return static_cast<unsigned char>(1 + (x * 7 + y * 13) % 254); // never 0
}

// The image data in IDAT chunks of 64 bytes, only the first half of them
// written: libpng decodes the rows that those hold, then meets the end.
std::vector<unsigned char> cutOffGrayPng()
{
    std::vector<unsigned char> rows;
    for (unsigned y = 0; y < kHeight; ++y) {
        rows.push_back(0); // filter byte
        for (unsigned x = 0; x < kWidth; ++x)
            rows.push_back(pixelAt(x, y));
    }
    const std::vector<unsigned char> data = deflated(rows);
    std::vector<unsigned char> png = brevane_test::signatureAndHeader(kWidth, kHeight, 8, 0);
    for (std::size_t at = 0; at < data.size() / 2; at += 64) {
        const std::size_t end = std::min(at + 64, data.size() / 2);
        appendChunk(png, "IDAT", std::vector<unsigned char>(data.begin() + at, data.begin() + end));
    }
    return png;
}

// Leaves freed blocks of these sizes full of 0xAA, so that a buffer the
// allocator hands out again shows what was not written.
void dirtyTheHeap(std::size_t size)
{
    for (int i = 0; i < 4; ++i) {
        void* block = std::malloc(size);
        std::memset(block, 0xAA, size);
        std::free(block);
    }
}

TEST(UndecodedRows, RowsAfterTheBreakAreZeroInBothModes)
{
    brevane_test::TempDir dir;
    const std::string path = dir.file("cut.png");
    brevane_test::writeFileBytes(path, cutOffGrayPng());
    for (const bool gray : {true, false}) {
        SCOPED_TRACE(gray ? "gray" : "colour");
        const unsigned bytesPerPixel = gray ? 1 : 3;
        const std::size_t rowBytes = kWidth * bytesPerPixel;
        dirtyTheHeap(rowBytes * kHeight);

        int width = 0;
        int height = 0;
        void* pixels = nullptr;
        long size = 0;
        EXPECT_FALSE(PNGHelper::GetData(path.c_str(), &width, &height, &pixels, &size, gray));
        const std::unique_ptr<unsigned char[]> owner(static_cast<unsigned char*>(pixels));
        ASSERT_NE(pixels, nullptr);
        ASSERT_EQ(size, static_cast<long>(rowBytes * kHeight));

        unsigned decoded = 0;
        for (; decoded < kHeight; ++decoded) {
            const unsigned char* row = owner.get() + decoded * rowBytes;
            bool whole = true;
            for (unsigned x = 0; x < kWidth; ++x)
                whole = whole && row[x * bytesPerPixel] == pixelAt(x, decoded);
            if (!whole)
                break;
        }
        EXPECT_GT(decoded, 0u);
        EXPECT_LT(decoded, kHeight);
        const unsigned char* rest = owner.get() + decoded * rowBytes;
        const std::size_t restBytes = (kHeight - decoded) * rowBytes;
        EXPECT_EQ(std::count(rest, rest + restBytes, 0), static_cast<long>(restBytes))
            << decoded << " rows decoded";
    }
}

// The image data of png, all its IDAT chunks joined, in IDAT chunks of 64
// bytes again, of which only the first half is kept.
std::vector<unsigned char> rechunkedAndCut(const std::vector<unsigned char>& png)
{
    constexpr std::size_t kHeaderEnd = 8 + 25; // signature and IHDR
    std::vector<unsigned char> data;
    for (std::size_t at = kHeaderEnd; at + 12 <= png.size();) {
        const std::size_t length = brevane_test::bigEndian32(&png[at]);
        if (std::equal(png.begin() + static_cast<long>(at) + 4,
                       png.begin() + static_cast<long>(at) + 8, "IDAT"))
            data.insert(data.end(), png.begin() + static_cast<long>(at) + 8,
                        png.begin() + static_cast<long>(at + 8 + length));
        at += 12 + length;
    }
    std::vector<unsigned char> cut(png.begin(), png.begin() + kHeaderEnd);
    for (std::size_t at = 0; at < data.size() / 2; at += 64) {
        const std::size_t end = std::min(at + 64, data.size() / 2);
        appendChunk(cut, "IDAT", std::vector<unsigned char>(data.begin() + static_cast<long>(at),
                                                            data.begin() + static_cast<long>(end)));
    }
    return cut;
}

// Each pass of an Adam7 file writes its own pixels into every row: a break
// leaves some pixels of all rows unwritten, and those must come back 0.
TEST(UndecodedRows, PixelsAnInterlacedFileDidNotReachAreZero)
{
    brevane_test::Sample sample =
        brevane_test::makeSample({0, 8, false}, true, kWidth, kHeight, 17);
    for (unsigned char& byte : sample.rows)
        byte = static_cast<unsigned char>(byte | 1); // no 0 among the pixels
    brevane_test::TempDir dir;
    const std::string path = dir.file("cut.png");
    brevane_test::writeFileBytes(path, rechunkedAndCut(brevane_test::pngBytesOf(sample)));
    dirtyTheHeap(kWidth * kHeight);

    int width = 0;
    int height = 0;
    void* pixels = nullptr;
    long size = 0;
    EXPECT_FALSE(PNGHelper::GetData(path.c_str(), &width, &height, &pixels, &size, true));
    const std::unique_ptr<unsigned char[]> owner(static_cast<unsigned char*>(pixels));
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(size, static_cast<long>(kWidth * kHeight));
    long kept = 0;
    long zero = 0;
    for (long i = 0; i < size; ++i) {
        kept += owner[i] == sample.rows[i];
        zero += owner[i] == 0;
    }
    EXPECT_EQ(kept + zero, size);
    EXPECT_GT(kept, 0);
    EXPECT_GT(zero, 0);
}

} // namespace
