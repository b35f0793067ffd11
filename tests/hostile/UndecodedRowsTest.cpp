// A file whose image data breaks off after some rows: GetData hands back the
// decoded rows and zero after them, whatever the heap held before.
#include "HostilePngs.h"

#include "support/PngBytes.h"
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

} // namespace
