// Chunks that declare or inflate to far more than the file holds: every
// reader skips them, so the bombs end in a clean false and the image behind
// the compressed texts still decodes.
#include "ChunkBombs.h"
#include "HostilePngs.h"

#include "support/TempDir.h"

#include <brevane/PNGHelper.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace hostile_test;

TEST(ChunkBomb, EveryReaderRefusesTheLengthBombs)
{
    brevane_test::TempDir dir;
    const std::string path = dir.file("input.png");
    for (const HostileInput& input : chunkLengthBombs()) {
        // The same path is rewritten for each input, so the readers that take a path and the one
        // that takes the bytes see the same content.
        brevane_test::writeFileBytes(path, input.bytes);
        for (const Reader& reader : kReaders)
            EXPECT_FALSE(reader.read(path, input.bytes)) << input.name << ", " << reader.name;
    }
}

TEST(ChunkBomb, ImageBehindCompressedTextsDecodes)
{
    brevane_test::TempDir dir;
    const HostileInput input = compressedTextBomb();
    const std::string path = dir.file("input.png");
    brevane_test::writeFileBytes(path, input.bytes);

    int width = 0;
    int height = 0;
    void* gray = nullptr;
    long graySize = 0;
    ASSERT_TRUE(PNGHelper::GetData(path.c_str(), &width, &height, &gray, &graySize, true));
    // GetData's block is released with delete[], while the one from GetRgbDataFromPngData below
    // needs free. The two owners must not be swapped.
    const std::unique_ptr<unsigned char[]> grayOwner(static_cast<unsigned char*>(gray));
    ASSERT_EQ(width, 16);
    ASSERT_EQ(height, 16);
    // Gray mode gives one byte per pixel: 16 * 16 = 256.
    ASSERT_EQ(graySize, 256);

    unsigned char* rgb = nullptr;
    long rgbSize = 0;
    unsigned rgbWidth = 0;
    unsigned rgbHeight = 0;
    ASSERT_TRUE(PNGHelper::GetRgbDataFromPngData(input.bytes.data(),
                                                 static_cast<long>(input.bytes.size()), &rgb,
                                                 rgbSize, rgbWidth, rgbHeight));
    const std::unique_ptr<unsigned char, decltype(&std::free)> rgbOwner(rgb, &std::free);
    ASSERT_EQ(rgbSize, 3 * 256);

    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int at = y * 16 + x;
            // Must match the formula in manyCompressedTexts. For x = 3, y = 5 it gives 3 * 16 + 5
            // = 53. All 256 pixels have different values, so swapped axes or a shifted row cannot
            // go unnoticed.
            const unsigned char expected = static_cast<unsigned char>(x * 16 + y);
            EXPECT_EQ(grayOwner[at], expected) << x << ", " << y;
            // A gray pixel becomes three equal bytes. Pixel (3, 5) has index 83, so its first and
            // third bytes are at 249 and 251.
            EXPECT_EQ(rgb[3 * at], expected) << x << ", " << y;
            EXPECT_EQ(rgb[3 * at + 2], expected) << x << ", " << y;
        }
    }
}

} // namespace
