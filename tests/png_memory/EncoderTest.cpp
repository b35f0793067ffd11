/*
 * Encodes raw rows to a PNG in memory and checks the file's structure, its header and its stored
 * samples. The results are read back through helpers: walkChunks splits the block into chunks,
 * decodeRawRowsOf gives the rows in the PNG's own layout, and decodeFromMemory gives 8-bit colour.
 * The last test calls the encoder directly, because it needs sentinels in the outputs to show that
 * a refusal writes nothing.
 */
#include <brevane/PNGHelper.h>

#include "MemoryPng.h"
#include "support/PngSamples.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using namespace brevane_test;

struct Size {
    unsigned int width;
    unsigned int height;
};

// 1 x 1 is far smaller than its PNG; odd widths leave part of the last byte
// of a row unused below 8 bits; 173 x 61 of random samples spans many IDAT
// chunks at 16 bits and does not compress.
const Size kSizes[] = {{1, 1}, {9, 3}, {13, 7}, {173, 61}};

TEST(PngEncoder, EveryFormatAndSizeDecodesToTheSameRows)
{
    // Advances with each combination, so that each image gets a seed of its own and a failure can
    // be repeated.
    unsigned int seed = 1;
    for (const PngFormat& format : formatsWithoutPalette()) {
        for (const Size& size : kSizes) {
            SCOPED_TRACE(testing::Message() << "colour type " << format.colorType << ", depth "
                                            << format.bitDepth << ", " << size.width << " x "
                                            << size.height);
            const std::vector<unsigned char> pixels = arbitraryRows(
                size.width, size.height, format.colorType, format.bitDepth, seed++);

            std::vector<unsigned char> png;
            ASSERT_TRUE(encodeToMemory(pixels, size.width, size.height, format.colorType,
                                       format.bitDepth, png));

            std::vector<Chunk> chunks;
            ASSERT_TRUE(walkChunks(png, chunks)) << "the block ends inside a chunk";
            // IHDR, at least one IDAT and IEND are the least a PNG of these formats can have.
            ASSERT_GE(chunks.size(), 3u);
            EXPECT_EQ(chunks.front().type, "IHDR");
            EXPECT_EQ(chunks.back().type, "IEND") << "the block holds exactly the PNG";
            // Stops before the last chunk. Anything other than image data between the first and
            // the last chunk, such as a text or time chunk, fails here.
            for (std::size_t i = 1; i + 1 < chunks.size(); ++i)
                EXPECT_EQ(chunks[i].type, "IDAT");

            PngHeader header;
            std::vector<unsigned char> rows;
            ASSERT_TRUE(decodeRawRowsOf(png, header, rows));
            EXPECT_EQ(header.width, size.width);
            EXPECT_EQ(header.height, size.height);
            EXPECT_EQ(header.colorType, format.colorType);
            EXPECT_EQ(header.bitDepth, format.bitDepth);
            EXPECT_EQ(header.interlace, 0);
            // Compares whole bytes, so the unused bits at the end of a row count as well.
            EXPECT_TRUE(rows == pixels);
        }
    }
}

TEST(PngEncoder, SamplesKeepPngOwnLayout)
{
    // Gray depth 1, width 9: the ninth pixel is the top bit of byte 2.
    // 16-bit gray: the first byte of a sample is its high byte.
    std::vector<unsigned char> png;
    PngHeader header;
    std::vector<unsigned char> rows;
    // Nine pixels at one bit each need two bytes. Here the first and the ninth pixel are set, and
    // a reversed bit order would give 0x01 instead of 0x80.
    ASSERT_TRUE(encodeToMemory({0x80, 0x80}, 9, 1, 0, 1, png));
    ASSERT_TRUE(decodeRawRowsOf(png, header, rows));
    EXPECT_EQ(rows, (std::vector<unsigned char>{0x80, 0x80}));

    // The sample is 0x1234. Decoding to 8 bits gives its high byte 0x12 in all three channels;
    // with the bytes swapped on the way in it would give 0x34.
    ASSERT_TRUE(encodeToMemory({0x12, 0x34}, 1, 1, 0, 16, png));
    DecodedImage image;
    ASSERT_TRUE(decodeFromMemory(png, image));
    EXPECT_EQ(image.pixels, (std::vector<unsigned char>{0x12, 0x12, 0x12}));
}

// A 5 x 4 RGB image needs 60 bytes and the longer buffer has 1060. The two PNGs must be identical,
// so the surplus affects neither pixels nor size.
TEST(PngEncoder, BytesAfterTheLastRowAreIgnored)
{
    const std::vector<unsigned char> pixels = randomBytes(3 * 5 * 4, 7);
    std::vector<unsigned char> longer = pixels;
    longer.resize(pixels.size() + 1000, 0xAB);
    std::vector<unsigned char> exact;
    std::vector<unsigned char> roomy;
    ASSERT_TRUE(encodeToMemory(pixels, 5, 4, 2, 8, exact));
    ASSERT_TRUE(encodeToMemory(longer, 5, 4, 2, 8, roomy));
    EXPECT_EQ(roomy, exact);
}

TEST(PngEncoder, RefusedInputsLeaveTheOutputsUntouched)
{
    // Each row has one reason to be refused. 8 x 2 pixels of RGB at depth 8 need 48 bytes, so 47
    // is one short while 64 is ample; nine pixels at depth 1 take two bytes a row, so three rows
    // need 6 and 5 is one short.
    const struct {
        const char* name;
        long pixelSize;
        unsigned int width;
        unsigned int height;
        int colorType;
        int bitDepth;
        bool nullPixels = false;
    } cases[] = {
        {"palette, depth 1", 64, 8, 2, 3, 1},
        {"palette, depth 2", 64, 8, 2, 3, 2},
        {"palette, depth 4", 64, 8, 2, 3, 4},
        {"palette, depth 8", 64, 8, 2, 3, 8},
        {"type and depth swapped", 4 * 8 * 2, 8, 2, 8, 6},
        {"RGB at depth 4", 3 * 8 * 2, 8, 2, 2, 4},
        {"unknown colour type", 8 * 2, 8, 2, 1, 8},
        {"width 0", 64, 0, 2, 2, 8},
        {"height 0", 64, 8, 0, 2, 8},
        {"one byte short", 3 * 8 * 2 - 1, 8, 2, 2, 8},
        {"one byte short, depth 1", 2 * 3 - 1, 9, 3, 0, 1},
        {"negative pixelSize", -2, 8, 2, 2, 8},
        {"most negative pixelSize", LONG_MIN, 8, 2, 2, 8},
        {"null pixels", 64, 8, 2, 2, 8, true},
    };
    // Larger than any size claimed in the table, so the encoder has to judge by pixelSize and not
    // by where the memory ends.
    const std::vector<unsigned char> pixels(4096, 0x55);
    char sentinelByte = 0;
    char* const sentinel = &sentinelByte;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, so that a write in one case cannot hide or cause a failure in
        // the next.
        char* pngData = sentinel;
        long pngSize = 4321;
        const unsigned char* rows = c.nullPixels ? nullptr : pixels.data();
        EXPECT_FALSE(PNGHelper::GetPngDataFromPiexlData(rows, c.pixelSize, c.width, c.height,
                                                        c.colorType, c.bitDepth, &pngData,
                                                        pngSize));
        EXPECT_EQ(pngData, sentinel);
        EXPECT_EQ(pngSize, 4321);
    }
}

} // namespace
