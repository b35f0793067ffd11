#include "QrImage.h"

#include "support/ArbitraryBytes.h"
#include "support/QrScan.h"

#include <brevane/QRGenerator.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using brevane_test::allByteValues;
using brevane_test::base64Of;
using brevane_test::scanQrChannels;
using qr_test::QrImage;
using qr_test::generateImage;

// Modules of the three finder patterns: a dark ring, a light ring and a dark
// 3 x 3 centre, with the light separator around the top-left one.
void expectFinderPatterns(const std::vector<bool>& dark, int side)
{
    const int origins[][2] = {{0, 0}, {0, side - 7}, {side - 7, 0}};
    for (const auto& origin : origins) {
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 7; ++c) {
                const int ring = std::max(std::abs(r - 3), std::abs(c - 3));
                EXPECT_EQ(dark[(origin[0] + r) * side + origin[1] + c], ring != 2)
                    << "finder at module (" << origin[0] << ", " << origin[1] << ")";
            }
        }
    }
    for (int k = 0; k < 8; ++k) {
        EXPECT_FALSE(dark[7 * side + k]);
        EXPECT_FALSE(dark[k * side + 7]);
    }
}

// Geometry, pixel colours, the modules libqrencode made for the payload, and
// what an independent scanner reads.
void expectQrOf(const std::string& text, const QrImage& image)
{
    ASSERT_TRUE(image.ok) << text.size() << " bytes";
    EXPECT_EQ(image.width, image.height);
    EXPECT_EQ(image.width % 8, 0);
    EXPECT_GE(image.width, 8 * 21);
    EXPECT_LE(image.width, 8 * 177);
    EXPECT_EQ(image.size, 3L * image.width * image.height);

    std::string why;
    const std::vector<bool> dark = qr_test::modulesOf(image, &why);
    ASSERT_FALSE(dark.empty()) << why;
    EXPECT_TRUE(dark == qr_test::referenceModules(base64Of(text)));
    expectFinderPatterns(dark, image.width / 8);

    const std::vector<std::string> found =
        scanQrChannels(image.rgb.data(), image.width, image.height, 3);
    ASSERT_EQ(found.size(), 1u) << text.size() << " bytes";
    EXPECT_EQ(found[0], base64Of(text));
}

// Calls the generator with outputs that a failure must leave as they were.
void expectFailsWritingNothing(const std::string& text)
{
    unsigned char marker = 0;
    unsigned char* pixels = &marker;
    long size = -7;
    int width = -8, height = -9;
    QRGenerator generator;
    EXPECT_FALSE(generator.GeneratorQR(text, &pixels, &size, &width, &height, true))
        << text.size() << " bytes";
    EXPECT_EQ(pixels, &marker);
    EXPECT_EQ(size, -7);
    EXPECT_EQ(width, -8);
    EXPECT_EQ(height, -9);
}

TEST(QrBitmap, CarriesTheBase64OfEveryByte)
{
    const std::string texts[] = {
        "x",
        "Hello, world",
        std::string("a\0b\0\0c", 6),   // zero bytes inside
        std::string(40, '\0'),        // zero bytes only
        allByteValues(),
        brevane_test::randomText(150, 1),
        brevane_test::randomText(500, 2),
    };
    for (const std::string& text : texts)
        expectQrOf(text, generateImage(text));
}

TEST(QrBitmap, OneByteGivesVersionOne)
{
    const QrImage image = generateImage("x");
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.width, 168);
    EXPECT_EQ(image.height, 168);
    EXPECT_EQ(image.size, 192L * 21 * 21);
}

TEST(QrBitmap, BytesAfterAZeroByteCount)
{
    EXPECT_FALSE(generateImage(std::string("a\0b", 3)).rgb == generateImage("a").rgb);
}

TEST(QrBitmap, EveryLengthUpToTheLargestAndOneByteMore)
{
    // Probe for the longest prefix of arbitrary bytes that still fits: 2293
    // bytes have a base64 text longer than any version-40 symbol holds.
    const std::string bytes = brevane_test::randomText(2293, 3);
    std::size_t fits = 1, tooLong = bytes.size();
    ASSERT_FALSE(generateImage(bytes).ok);
    while (tooLong - fits > 1) {
        const std::size_t middle = (fits + tooLong) / 2;
        (generateImage(bytes.substr(0, middle)).ok ? fits : tooLong) = middle;
    }
    const QrImage image = generateImage(bytes.substr(0, fits));
    EXPECT_EQ(image.width, 8 * 177);
    expectQrOf(bytes.substr(0, fits), image);
    expectFailsWritingNothing(bytes.substr(0, fits + 1));

    // Lengths from 1 byte on, in steps that meet every few versions.
    for (std::size_t length = 1; length < fits; length += 29)
        expectQrOf(bytes.substr(0, length), generateImage(bytes.substr(0, length)));
}

TEST(QrBitmap, DensestTextAtTheLengthLimit)
{
    // A digits-only base64 text packs numerically: 3056 characters fit a
    // version-40 symbol, while 3060 (the next base64 length) cannot.
    const std::string largest = qr_test::digitsOnlyBase64Source(2292);
    ASSERT_EQ(base64Of(largest).size(), 3056u);
    const QrImage image = generateImage(largest);
    EXPECT_EQ(image.width, 8 * 177);
    expectQrOf(largest, image);
    expectFailsWritingNothing(largest + "0");
}

TEST(QrBitmap, EmptyTextFailsWritingNothing)
{
    expectFailsWritingNothing("");
}

TEST(QrBitmap, SameImageOnEveryCallObjectAndFlag)
{
    const std::string text = brevane_test::randomText(60, 4);
    const QrImage first = generateImage(text, true);
    ASSERT_TRUE(first.ok);
    EXPECT_TRUE(generateImage(text, true) == first);
    EXPECT_TRUE(generateImage(text, false) == first);

    QRGenerator original;
    QRGenerator copy(original);
    QRGenerator assigned;
    assigned = original;
    for (QRGenerator* generator : {&original, &copy, &assigned}) {
        QrImage image;
        unsigned char* pixels = nullptr;
        image.ok = generator->GeneratorQR(text, &pixels, &image.size, &image.width,
                                          &image.height, false);
        ASSERT_TRUE(image.ok);
        image.rgb.assign(pixels, pixels + image.size);
        std::free(pixels);
        EXPECT_TRUE(image == first);
    }
}

} // namespace
