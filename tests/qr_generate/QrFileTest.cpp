/*
 * Checks the GeneratorQR overload that writes a PNG, using the pixel overload's image of the same
 * text as the reference. The file is decoded to RGBA, compared with that image pixel by pixel and
 * then scanned, so an error shared by both overloads would still show in the text. The other tests
 * make the call fail and look at what is left on disk.
 */
#include "QrImage.h"

#include "support/ArbitraryBytes.h"
#include "support/PngFiles.h"
#include "support/QrScan.h"
#include "support/TempDir.h"

#include <brevane/QRGenerator.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace brevane_test;

TEST(QrFile, RgbaFileOfThePixelImageWithTheGivenAlpha)
{
    TempDir dir;
    const std::string text = brevane_test::randomText(120, 5);
    const qr_test::QrImage image = qr_test::generateImage(text);
    ASSERT_TRUE(image.ok);

    // Both ends of the alpha range and a value between; unsigned rather than unsigned char, so
    // that to_string takes a number for the file name.
    for (const unsigned alpha : {0u, 128u, 255u}) {
        const std::string path = dir.file("qr" + std::to_string(alpha) + ".png");
        QRGenerator generator;
        ASSERT_TRUE(generator.GeneratorQR(text, path, static_cast<unsigned char>(alpha)));

        PngHeader header;
        std::vector<unsigned char> rgba;
        ASSERT_TRUE(decodeRgba(path, header, rgba));
        EXPECT_EQ(header.colorType, 6);
        EXPECT_EQ(header.bitDepth, 8);
        EXPECT_EQ(header.interlace, 0);
        ASSERT_EQ(header.width, static_cast<unsigned>(image.width));
        ASSERT_EQ(header.height, static_cast<unsigned>(image.height));
        // Three bytes per pixel in the reference become four in the file.
        ASSERT_EQ(rgba.size(), image.rgb.size() / 3 * 4);

        // Counted rather than asserted per pixel, so a wrong image reports one failure instead of
        // thousands.
        std::size_t mismatches = 0;
        for (std::size_t p = 0; p < rgba.size() / 4; ++p) {
            mismatches += rgba[4 * p] != image.rgb[3 * p] ||
                          rgba[4 * p + 1] != image.rgb[3 * p + 1] ||
                          rgba[4 * p + 2] != image.rgb[3 * p + 2] || rgba[4 * p + 3] != alpha;
        }
        EXPECT_EQ(mismatches, 0u) << "alpha " << alpha;

        const std::vector<std::string> found =
            scanQrChannels(rgba.data(), image.width, image.height, 4);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0], base64Of(text));
    }
}

TEST(QrFile, FailureBeforeTheImageOpensNoFile)
{
    TempDir dir;
    QRGenerator generator;
    const std::string missing = dir.file("empty.png");
    EXPECT_FALSE(generator.GeneratorQR("", missing, 255));
    EXPECT_FALSE(fileExists(missing));

    // Empty or too long for any symbol: an existing file keeps its content.
    const std::string existing = dir.file("existing.png");
    const std::vector<unsigned char> before = {'k', 'e', 'e', 'p'};
    writeFileBytes(existing, before);
    EXPECT_FALSE(generator.GeneratorQR("", existing, 255));
    // 2293 bytes need 765 base64 groups, which is 3060 characters.
    EXPECT_FALSE(generator.GeneratorQR(std::string(2293, 'z'), existing, 255));
    EXPECT_EQ(readFileBytes(existing), before);
}

TEST(QrFile, UnwritablePathFails)
{
    TempDir dir;
    QRGenerator generator;
    EXPECT_FALSE(generator.GeneratorQR("text", dir.file("no/such/dir/qr.png"), 255));
    // The generator must not create missing parent directories on the way to failing.
    EXPECT_FALSE(fileExists(dir.file("no")));
    EXPECT_FALSE(generator.GeneratorQR("text", dir.path(), 255)); // a directory
}

} // namespace
