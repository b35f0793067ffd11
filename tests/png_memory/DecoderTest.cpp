/*
 * Decodes PNGs held in memory and compares the result with pixels known from elsewhere: the image
 * suite's expected decodes, generated samples, bytes written by hand and the input of an encoding.
 * GuardedDecode serves where size, dimensions or untouched outputs matter, and it frees the
 * decoder's block itself. decodeFromMemory serves where the pixels alone are compared. Input that
 * cannot be decoded must give false and leave the sentinels in the outputs as they were.
 */
#include <brevane/PNGHelper.h>
#include <brevane/QRGenerator.h>

#include "MemoryPng.h"
#include "support/CapturedOutput.h"
#include "support/PngSamples.h"
#include "support/PngSuite.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace brevane_test;

// The manifest says for each file whether it must decode. Files marked as bad must be refused with
// the outputs untouched, and the others must match in dimensions, channel count and each byte.
TEST(PngDecoder, SuiteFilesMatchTheirExpectedDecode)
{
    const std::vector<SuiteFile> entries = readPngSuiteManifest();
    // With no entries the loop would do nothing and the test would pass without having decoded an
    // image.
    ASSERT_FALSE(entries.empty()) << "no test images at " << pngSuiteDir();
    for (const SuiteFile& entry : entries) {
        SCOPED_TRACE(entry.name);
        const std::vector<unsigned char> png = readFileBytes(pngSuitePath(entry));
        ASSERT_FALSE(png.empty());
        const GuardedDecode decoded(png);
        if (!entry.ok) {
            EXPECT_FALSE(decoded.ok);
            EXPECT_TRUE(decoded.untouched());
            continue;
        }
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.width, entry.width);
        EXPECT_EQ(decoded.height, entry.height);
        EXPECT_EQ(decoded.pixelSize,
                  static_cast<long>(entry.width) * entry.height * entry.channels);
        EXPECT_TRUE(decoded.bytes() == expectedDecode(entry));
    }
}

// ---- every colour type, bit depth, tRNS and interlacing ----

class EveryFormatInMemory : public ::testing::TestWithParam<std::tuple<PngFormat, bool>> {};

TEST_P(EveryFormatInMemory, DecodesToRgbOrWithTrnsToRgba)
{
    // At depth 1, for example, a row of 13 pixels takes two bytes and leaves three bits of the
    // second unused.
    const auto [format, interlaced] = GetParam();
    // Odd sizes: partial bytes at the row ends and short interlace passes.
    const unsigned width = 13, height = 7;
    const Sample sample = makeSample(format, interlaced, width, height, 99);
    const std::vector<unsigned char> png = pngBytesOf(sample);
    // Held by pointer because the object is created inside the lambda whose standard error is
    // captured, but is examined after it.
    std::unique_ptr<GuardedDecode> decoded;
    // libpng warns on standard error when a step the image needs was not
    // asked for and it takes it by itself (interlace handling).
    EXPECT_EQ(capturedOutput(stderr, [&] { decoded = std::make_unique<GuardedDecode>(png); }), "");
    ASSERT_TRUE(decoded->ok);
    EXPECT_EQ(decoded->width, width);
    EXPECT_EQ(decoded->height, height);
    EXPECT_TRUE(decoded->bytes() == sample.inMemoryDecode());
}

INSTANTIATE_TEST_SUITE_P(AllFormats, EveryFormatInMemory,
                         ::testing::Combine(::testing::ValuesIn(allPngFormats()),
                                            ::testing::Bool()),
                         [](const auto& param) {
                             // Both parts of the parameter go into the name, since gtest needs a
                             // different name for each combination.
                             return describe(std::get<0>(param.param), std::get<1>(param.param));
                         });

// ---- hand-made files ----

TEST(PngDecoder, PaletteAndTransparencyComeOutAsRgba)
{
    PngHeader header;
    header.width = 4;
    header.height = 1;
    header.bitDepth = 2;
    header.colorType = 3;
    const std::vector<unsigned char> palette = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<unsigned char> row = {0x24}; // indices 0, 2, 1, 0

    DecodedImage image;
    ASSERT_TRUE(decodeFromMemory(pngBytesOf(header, row, palette), image));
    // The decoder replaces each index by its palette entry. 0x24 is 00 10 01 00 in binary, with
    // the leftmost pixel in the top bits, so entry 2 (7, 8, 9) comes second.
    EXPECT_EQ(image.pixels, (std::vector<unsigned char>{1, 2, 3, 7, 8, 9, 4, 5, 6, 1, 2, 3}));

    // The single tRNS value belongs to entry 0. Pixels 1 and 4 get alpha 17, while entries 1 and 2
    // have no value of their own and come out opaque with 255.
    ASSERT_TRUE(decodeFromMemory(pngBytesOf(header, row, palette, {17}), image));
    EXPECT_EQ(image.pixels, (std::vector<unsigned char>{1, 2, 3, 17, 7, 8, 9, 255, 4, 5, 6, 255,
                                                        1, 2, 3, 17}));
}

// Both files are made from the same rows, and only the interlace flag differs. The last check ties
// the plain decode to the source rows, so two equally wrong decodes cannot pass.
TEST(PngDecoder, InterlacedImageEqualsItsPlainTwin)
{
    PngHeader header;
    header.width = 11;
    header.height = 9;
    header.bitDepth = 8;
    header.colorType = 2;
    const std::vector<unsigned char> rows = randomBytes(3 * 11 * 9, 5);
    DecodedImage plain;
    DecodedImage interlaced;
    ASSERT_TRUE(decodeFromMemory(pngBytesOf(header, rows), plain));
    header.interlace = 1;
    ASSERT_TRUE(decodeFromMemory(pngBytesOf(header, rows), interlaced));
    EXPECT_EQ(interlaced.pixels, plain.pixels);
    EXPECT_EQ(plain.pixels, rows);
}

TEST(PngDecoder, InputsThatAreNoPngGiveFalseWithOutputsUntouched)
{
    // A valid PNG stands behind the negative sizes and the short prefixes, so the size alone must
    // be the reason for the refusal.
    const std::vector<unsigned char> png = interlacedPalettePng();
    ASSERT_FALSE(png.empty());
    const std::vector<unsigned char> jpegLike = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F',
                                                 'I',  'F',  0x00, 0x01, 0x01, 0x00, 0x00, 0x01};
    const struct {
        const char* name;
        const unsigned char* data;
        long size;
    } cases[] = {
        {"null data", nullptr, 100},
        {"JPEG-like bytes", jpegLike.data(), static_cast<long>(jpegLike.size())},
        {"negative size", png.data(), -1},
        {"most negative size", png.data(), LONG_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GuardedDecode decoded(c.data, c.size);
        EXPECT_FALSE(decoded.ok);
        EXPECT_TRUE(decoded.untouched());
    }
    // A PNG signature has eight bytes, so each of these sizes, 0 included, ends before it is
    // complete.
    for (long size = 0; size < 8; ++size) {
        SCOPED_TRACE(testing::Message() << "the first " << size << " bytes of a PNG");
        const GuardedDecode decoded(png.data(), size);
        EXPECT_FALSE(decoded.ok);
        EXPECT_TRUE(decoded.untouched());
    }
}

TEST(PngDecoder, NothingAfterTheImageDataIsRead)
{
    const std::vector<unsigned char> png = interlacedPalettePng();
    std::vector<Chunk> chunks;
    ASSERT_TRUE(walkChunks(png, chunks));
    ASSERT_EQ(chunks.back().type, "IEND");
    // Copies everything up to the first byte of the IEND chunk, its length field included in what
    // is dropped.
    const std::vector<unsigned char> noIend(png.begin(),
                                            png.begin() + static_cast<long>(chunks.back().start));
    DecodedImage whole;
    DecodedImage cut;
    ASSERT_TRUE(decodeFromMemory(png, whole));
    ASSERT_TRUE(decodeFromMemory(noIend, cut));
    EXPECT_EQ(cut.pixels, whole.pixels);
}

TEST(PngDecoder, DamagedImageDataGivesFalse)
{
    // Valid CRCs around a deflate stream whose first block type is reserved.
    std::vector<unsigned char> png = interlacedPalettePng();
    std::vector<Chunk> chunks;
    ASSERT_TRUE(walkChunks(png, chunks));
    for (const Chunk& chunk : chunks) {
        if (chunk.type != "IDAT")
            continue;
        ASSERT_GT(chunk.length, 2u);
        // A chunk starts with a four-byte length and a four-byte type, so its data begins 8 bytes
        // in.
        const std::size_t data = chunk.start + 8;
        // The first two bytes are the zlib header and stay valid. The next byte, 0xFF, opens the
        // first deflate block: its lowest bit marks a final block and the two bits after it, both
        // set, give the reserved type 3.
        for (std::size_t i = data + 2; i < data + chunk.length; ++i)
            png[i] = 0xFF;
        break;
    }
    // Without new CRCs the decoder could stop at the checksum and never reach the broken deflate
    // data.
    fixChunkCrcs(png);
    const GuardedDecode decoded(png);
    EXPECT_FALSE(decoded.ok);
    EXPECT_TRUE(decoded.untouched());
}

TEST(PngMemoryRoundTrip, QrImageComesBackUnchanged)
{
    QRGenerator generator;
    unsigned char* qr = nullptr;
    long qrSize = 0;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(generator.GeneratorQR("round trip through memory", &qr, &qrSize, &width, &height,
                                      false));
    // Copied so that the generator's block can be freed at once, before an ASSERT below can leave
    // the test.
    const std::vector<unsigned char> pixels(qr, qr + qrSize);
    std::free(qr);

    std::vector<unsigned char> png;
    ASSERT_TRUE(encodeToMemory(pixels, static_cast<unsigned int>(width),
                               static_cast<unsigned int>(height), 2, 8, png));
    const GuardedDecode decoded(png);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.width, static_cast<unsigned int>(width));
    EXPECT_EQ(decoded.height, static_cast<unsigned int>(height));
    // An equal size also shows that the decoder added no alpha channel: the image goes in as
    // colour type 2 with three bytes per pixel and has no tRNS.
    EXPECT_EQ(decoded.pixelSize, qrSize);
    EXPECT_TRUE(decoded.bytes() == pixels);
}

} // namespace
