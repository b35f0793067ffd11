/*
 * Writes images through PNGHelper::WritePNG and checks what is on disk afterwards. Successful
 * files are decoded again with the support helpers and compared with the input rows or with
 * expected grays. Failures are grouped by what they leave behind: no change at all, an empty file,
 * or only the signature and header. Where that difference matters, the target is filled with known
 * bytes before the call, so that a file emptied on opening can be told from one that was not
 * opened.
 */
#include "support/PngBytes.h"
#include "support/PngFiles.h"
#include "support/PngSamples.h"
#include "support/TempDir.h"

#include <brevane/PNGHelper.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using namespace brevane_test;

// Put into a file before a call. Finding these bytes again shows that the file was not opened for
// writing; finding none shows that it was emptied.
const std::vector<unsigned char> kJunk = {'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'};

struct Format {
    int colorType;
    int bitDepth;
};

std::string describe(const Format& f)
{
    return "colour type " + std::to_string(f.colorType) + ", depth " + std::to_string(f.bitDepth);
}

// Takes pixelSize apart from rows, so that a test can announce a size smaller than the buffer, or
// even a negative one.
bool writePng(const std::string& path, const std::vector<unsigned char>& rows, long pixelSize,
              int width, int height, const Format& f)
{
    return PNGHelper::WritePNG(path.c_str(), rows.data(), pixelSize, width, height, f.colorType,
                               f.bitDepth);
}

TEST(WritePng, RoundTripOfEveryFormatButPalette)
{
    TempDir dir;
    const std::string path = dir.file("image.png");
    for (const PngFormat& format : formatsWithoutPalette()) {
        const Format f = {format.colorType, format.bitDepth};
        // The widths vary how full the last byte is: at 1 bit per pixel they take 1, 2 and 9 bytes
        // and leave 7, 7 and 2 bits unused. The width also serves as the seed of the rows.
        for (const unsigned width : {1u, 9u, 70u}) {
            const unsigned height = 5;
            const std::vector<unsigned char> rows =
                arbitraryRows(width, height, f.colorType, f.bitDepth, width);
            // pixelSize with no byte to spare
            ASSERT_TRUE(writePng(path, rows, static_cast<long>(rows.size()),
                                 static_cast<int>(width), height, f))
                << describe(f) << ", width " << width;

            PngHeader header;
            std::vector<unsigned char> decoded;
            ASSERT_TRUE(decodeRawRows(path, header, decoded));
            EXPECT_EQ(header.width, width);
            EXPECT_EQ(header.height, height);
            EXPECT_EQ(header.colorType, f.colorType);
            EXPECT_EQ(header.bitDepth, f.bitDepth);
            EXPECT_EQ(header.interlace, 0);
            EXPECT_TRUE(decoded == rows) << describe(f) << ", width " << width;

            // Nothing but the header, the image data and the end.
            std::vector<Chunk> chunks;
            ASSERT_TRUE(walkChunks(readFileBytes(path), chunks));
            // Three is the least that leaves a chunk between the first and the last, so the loop
            // below compares at least one type with IDAT. It also makes front() and back() valid.
            ASSERT_GE(chunks.size(), 3u);
            EXPECT_EQ(chunks.front().type, "IHDR");
            EXPECT_EQ(chunks.back().type, "IEND");
            for (std::size_t i = 1; i + 1 < chunks.size(); ++i)
                EXPECT_EQ(chunks[i].type, "IDAT") << describe(f);
        }
    }
}

TEST(WritePng, SampleLayoutAsAnotherDecoderReadsIt)
{
    // Gray values that an 8-bit RGBA decoder reports for each pixel: packed
    // pixels start in the most significant bits, 16-bit samples are big-endian.
    const struct {
        Format format;
        int width;
        std::vector<unsigned char> row;
        // Low depths are scaled up to 8 bits. 0x1B holds the 2-bit samples 0, 1, 2 and 3, which
        // become multiples of 85; the nibbles 0, 15 and 7 become multiples of 17, and the fourth
        // nibble is padding.
        std::vector<int> grays; // -1: below 32, -2: above 223 (16-bit is rescaled)
    } cases[] = {
        {{0, 1}, 9, {0x00, 0x80}, {0, 0, 0, 0, 0, 0, 0, 0, 255}},
        {{0, 1}, 9, {0x80, 0x00}, {255, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{0, 2}, 4, {0x1B}, {0, 85, 170, 255}},
        {{0, 4}, 3, {0x0F, 0x70}, {0, 255, 119}},
        {{0, 16}, 2, {0xFF, 0x00, 0x00, 0xFF}, {-2, -1}},
    };
    TempDir dir;
    const std::string path = dir.file("layout.png");
    for (const auto& c : cases) {
        ASSERT_TRUE(writePng(path, c.row, static_cast<long>(c.row.size()), c.width, 1, c.format));
        PngHeader header;
        std::vector<unsigned char> rgba;
        ASSERT_TRUE(decodeRgba(path, header, rgba));
        // Keeps the indexing below in range: four bytes for each pixel of the single row.
        ASSERT_EQ(rgba.size(), 4u * c.width);
        for (int x = 0; x < c.width; ++x) {
            // Red is enough, since a gray pixel has the same value in all three colours.
            const int gray = rgba[4 * x];
            // The 16-bit samples are 0xFF00 and 0x00FF. Read in the wrong byte order they would
            // swap bright and dark, so wide bounds are enough to notice it.
            if (c.grays[x] == -1) {
                EXPECT_LT(gray, 32) << describe(c.format) << ", pixel " << x;
            } else if (c.grays[x] == -2) {
                EXPECT_GT(gray, 223) << describe(c.format) << ", pixel " << x;
            } else {
                EXPECT_EQ(gray, c.grays[x]) << describe(c.format) << ", pixel " << x;
            }
        }
    }
}

TEST(WritePng, ExtraBytesAfterTheRowsAreNotRead)
{
    TempDir dir;
    const std::string path = dir.file("image.png");
    const Format rgb8 = {2, 8};
    std::vector<unsigned char> buffer = arbitraryRows(4, 3, 2, 8, 1);
    // Copied before the buffer grows. The image needs 3 rows of 12 bytes, 36 in all, while the
    // call is told of 100 more; the filler must not show up in the decoded rows.
    const std::vector<unsigned char> rows = buffer;
    buffer.resize(buffer.size() + 100, 0xEE);
    ASSERT_TRUE(writePng(path, buffer, static_cast<long>(buffer.size()), 4, 3, rgb8));
    PngHeader header;
    std::vector<unsigned char> decoded;
    ASSERT_TRUE(decodeRawRows(path, header, decoded));
    EXPECT_TRUE(decoded == rows);
}

TEST(WritePng, RefusedHeaderLeavesAnEmptyFile)
{
    const struct {
        Format format;
        int width;
        int height;
    } cases[] = {
        {{2, 4}, 4, 4},  {{2, 1}, 4, 4},  {{4, 4}, 4, 4},  {{6, 2}, 4, 4}, {{0, 3}, 4, 4},
        {{0, 32}, 4, 4}, {{5, 8}, 4, 4},  {{7, 8}, 4, 4},  {{-1, 8}, 4, 4}, {{0, 8}, 0, 4},
        {{0, 8}, 4, 0},  {{0, 8}, -1, 4}, {{0, 8}, 4, -1}, {{0, 8}, INT_MIN, 4},
        {{0, 8}, 0x7FFFFFFF, 1}, // beyond libpng's width limit
    };
    TempDir dir;
    const std::string path = dir.file("refused.png");
    // Far more than a 4 x 4 image takes at any depth listed, so those cases cannot be refused for
    // lack of pixel bytes.
    const std::vector<unsigned char> pixels(4096, 0x55);
    for (const auto& c : cases) {
        writeFileBytes(path, kJunk); // an existing file is emptied
        EXPECT_FALSE(writePng(path, pixels, static_cast<long>(pixels.size()), c.width, c.height,
                              c.format))
            << describe(c.format) << ", " << c.width << " x " << c.height;
        // Existence is asserted first, because the file has to be emptied in place and not
        // removed.
        ASSERT_TRUE(fileExists(path));
        EXPECT_TRUE(readFileBytes(path).empty())
            << describe(c.format) << ", " << c.width << " x " << c.height;
    }
}

TEST(WritePng, FailureAfterTheHeaderLeavesSignatureAndHeader)
{
    const struct {
        Format format;
        int width;
        int height;
        // Negative sizes are listed because, converted to an unsigned type, they would look larger
        // than any of these images needs.
        long pixelSize;
    } cases[] = {
        {{2, 8}, 3, 2, 17},     // one byte short of 2 rows of 9 bytes
        {{0, 1}, 9, 3, 5},      // 2-byte rows, one byte short
        {{6, 16}, 2, 2, 31},    // 16-byte rows, one byte short
        {{2, 8}, 3, 2, 0},
        {{2, 8}, 3, 2, -1},
        {{2, 8}, 3, 2, LONG_MIN},
        // Needs 10^12 bytes: one short, or the largest a 32-bit long holds.
        {{0, 8}, 1000000, 1000000,
         static_cast<long>(std::min<long long>(LONG_MAX, 999999999999LL))},
        {{3, 1}, 3, 2, 4096},   // no palette to write
        {{3, 2}, 3, 2, 4096},
        {{3, 4}, 3, 2, 4096},
        {{3, 8}, 3, 2, 4096},
    };
    TempDir dir;
    const std::string path = dir.file("cut.png");
    const std::vector<unsigned char> pixels(4096, 0x55);
    for (const auto& c : cases) {
        // The signature takes 8 bytes and the IHDR chunk 25. If the old content were not cut off,
        // 67 of the 100 bytes would still follow the header.
        writeFileBytes(path, std::vector<unsigned char>(100, 'x')); // longer than 33 bytes
        EXPECT_FALSE(writePng(path, pixels, c.pixelSize, c.width, c.height, c.format))
            << describe(c.format) << ", pixelSize " << c.pixelSize;
        EXPECT_TRUE(readFileBytes(path) ==
                    signatureAndHeader(static_cast<unsigned>(c.width),
                                       static_cast<unsigned>(c.height), c.format.bitDepth,
                                       c.format.colorType))
            << describe(c.format) << ", pixelSize " << c.pixelSize;
    }
}

TEST(WritePng, UnopenablePathCreatesNothing)
{
    TempDir dir;
    const std::vector<unsigned char> pixels(12, 0);
    const Format rgb8 = {2, 8};
    // The parent directory does not exist, and the next check makes sure that the call has not
    // created it.
    EXPECT_FALSE(writePng(dir.file("missing/image.png"), pixels, 12, 2, 2, rgb8));
    EXPECT_FALSE(fileExists(dir.file("missing")));
    EXPECT_FALSE(writePng(dir.path(), pixels, 12, 2, 2, rgb8)); // a directory
}

TEST(WritePng, NullArgumentsTouchNoFile)
{
    TempDir dir;
    const std::string fresh = dir.file("fresh.png");
    const std::string existing = dir.file("existing.png");
    writeFileBytes(existing, kJunk);
    const std::vector<unsigned char> pixels(12, 0);
    const struct {
        const char* name;
        const char* path;
        const unsigned char* pixels;
    } cases[] = {
        {"null path", nullptr, pixels.data()},
        {"null pixels, new file", fresh.c_str(), nullptr},
        {"null pixels, existing file", existing.c_str(), nullptr},
        {"both null", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The other arguments are valid: 2 x 2 pixels of 3 bytes are exactly 12, so only the null
        // pointers can cause the refusal.
        EXPECT_FALSE(PNGHelper::WritePNG(c.path, c.pixels, 12, 2, 2, 2, 8));
        EXPECT_FALSE(fileExists(fresh));
        // Holds only if the null check comes before the file is opened for writing, which would
        // empty it.
        EXPECT_TRUE(readFileBytes(existing) == kJunk);
    }
}

TEST(WritePng, BytesThatNeverReachTheDiskFail)
{
    // The device opens like a normal file, but its writes report that no space is left.
    if (!fileExists("/dev/full"))
        GTEST_SKIP() << "no /dev/full, a device whose writes fail (Windows has none)";
    const std::vector<unsigned char> pixels(12, 0);
    // Output this small may stay in the stream's buffer until the file is closed, so the error may
    // appear only there. A writer that ignored the result of closing would report success.
    EXPECT_FALSE(writePng("/dev/full", pixels, 12, 2, 2, {2, 8}));
    // Large enough to fail inside libpng's own writes, not only at close.
    const std::vector<unsigned char> big = arbitraryRows(512, 512, 6, 8, 2);
    // At 4 bytes per pixel these rows come to 1,048,576 bytes.
    EXPECT_FALSE(writePng("/dev/full", big, static_cast<long>(big.size()), 512, 512, {6, 8}));
}

} // namespace
