// Random texts over every version, through the generator and back through
// both readers: every one must come back, whatever false symbols the
// scanner sees in the modules of its QR code.
#include <brevane/QRGenerator.h>
#include <brevane/QRReader.h>

#include "QrPictures.h"
#include "support/ArbitraryBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brevane_test;
using namespace qr_read_test;

namespace {

constexpr int kShards = 16;
constexpr int kTextsPerShard = 128;
// 954 bytes make 1272 base64 characters, the 8-bit capacity of version 40
// at level H less one; random bytes that the encoder cannot fit are
// shortened until they do.
constexpr unsigned kMaxLength = 954;

class RandomTexts : public ::testing::TestWithParam<int> {};

TEST_P(RandomTexts, ComeBackThroughFileAndPixels)
{
    TempDir dir;
    const std::string path = dir.file("qr.png");
    QRGenerator generator;
    QRReader reader;
    int failures = 0;
    for (int i = 0; i < kTextsPerShard; ++i) {
        const unsigned seed = static_cast<unsigned>(GetParam() * kTextsPerShard + i);
        const std::string draw = randomText(2, seed ^ 0x5eedu);
        const unsigned length = 1 + (static_cast<unsigned char>(draw[0]) * 256u +
                                     static_cast<unsigned char>(draw[1])) % kMaxLength;
        std::string text = randomText(length, seed);
        RgbImage rgb = generatedRgb(text);
        while (rgb.pixels.empty() && text.size() > 900) {
            text.pop_back();
            rgb = generatedRgb(text);
        }
        ASSERT_FALSE(rgb.pixels.empty()) << "seed " << seed << ": " << text.size() << " bytes";
        const std::string expected = upToFirstZero(text);

        std::string fromPixels;
        const bool pixelsOk =
            reader.ReadQR(rgb.pixels.data(), static_cast<int>(rgb.pixels.size()), rgb.width,
                          rgb.height, fromPixels);
        // Any alpha: it plays no part in reading.
        const unsigned char alpha = static_cast<unsigned char>(draw[0]);
        ASSERT_TRUE(generator.GeneratorQR(text, path, alpha));
        std::string fromFile;
        const bool fileOk = reader.ReadQR(path, fromFile);

        if (!pixelsOk || fromPixels != expected || !fileOk || fromFile != expected) {
            ADD_FAILURE() << "seed " << seed << ", " << text.size() << " bytes, " << rgb.width
                          << " pixels wide: pixels " << pixelsOk << ", file " << fileOk;
            ++failures;
        }
    }
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomTexts, ::testing::Range(0, kShards));

} // namespace
