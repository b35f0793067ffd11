#include <brevane/PNGHelper.h>

#include "Decoded.h"
#include "support/CapturedOutput.h"
#include "support/PngBytes.h"
#include "support/PngFiles.h"
#include "support/PngSamples.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <tuple>

using namespace brevane_test;
using namespace png_read_test;

namespace {

// ---- every colour type, bit depth, tRNS and interlacing, both modes ----

class EveryFormat : public ::testing::TestWithParam<std::tuple<PngFormat, bool, bool>> {};

TEST_P(EveryFormat, DecodesToOneOrThreeBytesPerPixel)
{
    const auto [format, interlaced, gray] = GetParam();
    // Odd sizes: partial bytes at the row ends and short interlace passes.
    const unsigned width = 13, height = 7;
    const Sample sample = makeSample(format, interlaced, width, height, 99);
    TempDir dir;
    const std::string path = dir.file("in.png");
    ASSERT_TRUE(writeRawPng(path, sample.header, sample.rows, sample.palette, sample.trns));

    Decoded decoded;
    bool ok = false;
    // libpng warns on standard error when a step the image needs was not
    // asked for and it takes it by itself (interlace handling).
    // A named copy: C++17 lambdas cannot capture a structured binding.
    const bool grayMode = gray;
    EXPECT_EQ(capturedOutput(stderr, [&] { ok = decoded.read(path, grayMode); }), "");
    ASSERT_TRUE(ok);
    EXPECT_EQ(decoded.width, static_cast<int>(width));
    EXPECT_EQ(decoded.height, static_cast<int>(height));

    const unsigned long long stride = gray ? width : 3ull * width;
    const unsigned long long expectedSize =
        gray ? stride * height : std::max<unsigned long long>(stride, pngRowBytes(width, format.colorType, format.bitDepth)) * height;
    ASSERT_EQ(decoded.size, static_cast<long>(expectedSize));

    const std::vector<unsigned char>& expected = gray ? sample.gray : sample.rgb;
    const std::vector<unsigned char> image(decoded.bytes(), decoded.bytes() + stride * height);
    EXPECT_EQ(image, expected);
    // Bytes after the last row are not part of the image, but defined.
    const std::vector<unsigned char> tail(decoded.bytes() + stride * height,
                                          decoded.bytes() + decoded.size);
    EXPECT_EQ(std::count(tail.begin(), tail.end(), 0), static_cast<long>(tail.size()));
}

INSTANTIATE_TEST_SUITE_P(
    AllFormats, EveryFormat,
    ::testing::Combine(::testing::ValuesIn(allPngFormats()), ::testing::Bool(), ::testing::Bool()),
    [](const auto& param) {
        return describe(std::get<0>(param.param), std::get<1>(param.param)) +
               (std::get<2>(param.param) ? "_gray" : "_colour");
    });

// ---- files that are not a readable PNG ----

std::vector<unsigned char> smallPng(const TempDir& dir)
{
    const Sample sample = makeSample({PNG_COLOR_TYPE_GRAY, 8, false}, false, 8, 8, 1);
    writeRawPng(dir.file("small.png"), sample.header, sample.rows);
    return readFileBytes(dir.file("small.png"));
}

TEST(GetData, UnreadableFilesLeaveOutputsUntouched)
{
    TempDir dir;
    const std::vector<unsigned char> png = smallPng(dir);
    std::vector<unsigned char> badIhdrCrc = png;
    badIhdrCrc[30] ^= 0xFF;
    std::vector<unsigned char> badSignature = png;
    badSignature[1] = 'Q';
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}},
        {"signature only", std::vector<unsigned char>(png.begin(), png.begin() + 8)},
        {"cut in IHDR", std::vector<unsigned char>(png.begin(), png.begin() + 20)},
        {"cut before IDAT", std::vector<unsigned char>(png.begin(), png.begin() + 33)},
        {"IHDR CRC broken", badIhdrCrc},
        {"signature broken", badSignature},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes(dir.file("bad.png"), c.bytes);
        for (bool gray : {true, false}) {
            Decoded decoded;
            EXPECT_FALSE(decoded.read(dir.file("bad.png"), gray));
            EXPECT_TRUE(decoded.untouched());
        }
    }
    const std::string missing = dir.file("does-not-exist.png");
    for (const char* path : {missing.c_str(), static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(path ? path : "null path");
        for (bool gray : {true, false}) {
            Decoded decoded;
            EXPECT_FALSE(decoded.read(path, gray));
            EXPECT_TRUE(decoded.untouched());
        }
    }
}

// Image data that breaks off: false, and the buffer comes back whole, the
// rows that were decoded in place and the rest zero, the same on every run.
TEST(GetData, CutOffImageDataHandsBackDefinedBuffer)
{
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        // libpng reads image data in pieces of 8 KiB: a cut after the first
        // piece leaves some rows decoded and others not.
        const unsigned width = 256, height = 64;
        Sample sample = makeSample({PNG_COLOR_TYPE_GRAY, 8, false}, interlaced, width, height, 5);
        // No zero pixel in the image, so a zero byte is one libpng left alone.
        for (unsigned char& byte : sample.rows)
            byte = static_cast<unsigned char>(byte | 1);
        TempDir dir;
        ASSERT_TRUE(writeRawPng(dir.file("full.png"), sample.header, sample.rows));
        std::vector<unsigned char> bytes = readFileBytes(dir.file("full.png"));
        bytes.resize(bytes.size() * 3 / 4);
        writeFileBytes(dir.file("cut.png"), bytes);

        Decoded first, second;
        EXPECT_FALSE(first.read(dir.file("cut.png"), true));
        EXPECT_FALSE(second.read(dir.file("cut.png"), true));
        ASSERT_FALSE(first.untouched());
        EXPECT_EQ(first.width, static_cast<int>(width));
        EXPECT_EQ(first.height, static_cast<int>(height));
        ASSERT_EQ(first.size, static_cast<long>(width * height));
        const std::vector<unsigned char> image(first.bytes(), first.bytes() + first.size);
        EXPECT_EQ(image, std::vector<unsigned char>(second.bytes(), second.bytes() + second.size));

        long kept = 0, cleared = 0;
        for (std::size_t i = 0; i < image.size(); ++i) {
            kept += image[i] == sample.rows[i];
            cleared += image[i] == 0;
        }
        EXPECT_EQ(kept + cleared, first.size);
        EXPECT_GT(kept, 0);
        EXPECT_GT(cleared, 0);
        if (!interlaced) {
            // Rows come in order: decoded rows first, then cleared ones.
            const auto firstZero = std::find(image.begin(), image.end(), 0);
            EXPECT_EQ((firstZero - image.begin()) % width, 0);
            EXPECT_EQ(std::count(firstZero, image.end(), 0), image.end() - firstZero);
        }
    }
}

// ---- sizes ----

// A signature, an IHDR chunk and the start of an IDAT chunk: enough for the
// header to read, with no image data to decode.
std::vector<unsigned char> headerOnlyPng(unsigned width, unsigned height, int bitDepth,
                                         int colorType)
{
    std::vector<unsigned char> bytes = signatureAndHeader(width, height, bitDepth, colorType);
    putBigEndian32(bytes, 1000);
    bytes.insert(bytes.end(), {'I', 'D', 'A', 'T'});
    return bytes;
}

// Buffers beyond 2^31 - 1 bytes are declined before anything is written or
// allocated; each case is just over the limit in one mode only.
TEST(GetData, DeclinesBuffersBeyondTheLimit)
{
    const struct {
        const char* name;
        unsigned width, height;
        int bitDepth, colorType;
        bool gray;
    } cases[] = {
        {"gray mode, 2^31 pixels", 65536, 32768, 8, PNG_COLOR_TYPE_GRAY, true},
        {"colour mode, 3 bytes per gray pixel", 32768, 21846, 8, PNG_COLOR_TYPE_GRAY, false},
        {"colour mode, file rows of 8 bytes per pixel", 16384, 16384, 16, PNG_COLOR_TYPE_RGB_ALPHA,
         false},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes(dir.file("big.png"),
                       headerOnlyPng(c.width, c.height, c.bitDepth, c.colorType));
        Decoded decoded;
        EXPECT_FALSE(decoded.read(dir.file("big.png"), c.gray));
        EXPECT_TRUE(decoded.untouched());
    }
}

} // namespace
