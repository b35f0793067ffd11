// Images beyond BREVANE_MAX_IMAGE_PIXELS (30,000 pixels in this program's
// copy of the library) are refused by every reader before it allocates, with
// the outputs as for any refused header; images within it read as always.
#include "ImageLimits.h"

#include "support/TempDir.h"

#include <brevane/PNGHelper.h>
#include <brevane/QRGenerator.h>
#include <brevane/QRReader.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using brevane::withinPixelLimit;

// The limit itself is allowed: 100 x 300 gives 30,000 and passes, 101 x 300 gives 30,300 and
// fails. A limit of 0 switches the check off, even for the largest sizes.
TEST(PixelLimit, Arithmetic)
{
    // The square of this value is 2^64 - 2^33 + 1, so it still fits an unsigned 64-bit product,
    // and the limit one below it in the last row is computed without wrapping.
    constexpr unsigned long long kMax32 = 0xFFFFFFFFull;
    const struct {
        unsigned long long width, height, limit;
        bool within;
    } cases[] = {
        {kMax32, kMax32, 0, true},               // 0: no limit
        {100, 300, 30000, true},                 // exactly the limit
        {101, 300, 30000, false},                // one column more
        {30001, 1, 30000, false},                // one row
        {1, 30001, 30000, false},                // one column
        {kMax32, 0, 30000, true},                // no pixel at all
        {kMax32, kMax32, ~0ull, true},           // the product fits 64 bits
        {kMax32, kMax32, kMax32 * kMax32 - 1, false}, // one below it
    };
    for (const auto& c : cases)
        EXPECT_EQ(withinPixelLimit(c.width, c.height, c.limit), c.within)
            << c.width << " x " << c.height << " within " << c.limit;
    // The image sizes in the tests below are picked around this value, so a library built with
    // another limit shows up here.
    EXPECT_EQ(brevane::kMaxImagePixels, 30000u);
}

// Owns one generated image. The destructor frees it at the end of each loop pass, also when an
// ASSERT leaves the test early.
struct QrCode {
    unsigned char* rgb = nullptr; // malloc
    long size = 0;                // bytes
    int side = 0;                 // pixels
    ~QrCode() { std::free(rgb); }
};

// The two texts land on either side of the limit: version 1 has 21 modules of 8 pixels, 168 x 168
// = 28,224 pixels, and version 2 has 25 modules, 200 x 200 = 40,000. The generator must succeed
// for both, since the limit applies to reading.
TEST(PixelLimit, ReadQrRefusesLargerImages)
{
    // "a" fits a version-1 symbol, nine bytes need version 2.
    const struct {
        const char* text;
        int side; // pixels
        bool within;
    } cases[] = {{"a", 168, true}, {"123456789", 200, false}};
    brevane_test::TempDir dir;
    for (const auto& c : cases) {
        const std::string text = c.text;
        const bool within = c.within;
        SCOPED_TRACE(text);
        QrCode code;
        ASSERT_TRUE(QRGenerator().GeneratorQR(text, &code.rgb, &code.size, &code.side,
                                              &code.side, true));
        EXPECT_EQ(code.side, c.side);
        std::string fromPixels = "";
        EXPECT_EQ(QRReader().ReadQR(code.rgb, static_cast<int>(code.size), code.side, code.side,
                                    fromPixels),
                  within);
        EXPECT_EQ(fromPixels, within ? text : "");

        const std::string path = dir.file("qr.png");
        ASSERT_TRUE(QRGenerator().GeneratorQR(text, path, 255));
        // Text from an earlier read must not survive a refusal, so the string starts filled and
        // has to end up empty.
        std::string fromFile = "left over";
        EXPECT_EQ(QRReader().ReadQR(path, fromFile), within);
        EXPECT_EQ(fromFile, within ? text : "");
    }
}

// Each size goes through the file reader and the memory reader, after the writers have accepted
// it. 30001 x 1 is a single pixel over, so it is the product that counts and not the length of one
// side.
TEST(PixelLimit, PngReadersRefuseLargerImagesWithOutputsUntouched)
{
    brevane_test::TempDir dir;
    const std::string path = dir.file("image.png");
    const struct {
        int width, height;
        bool within;
    } cases[] = {{100, 300, true}, {101, 300, false}, {30001, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::size_t rgbBytes = 3 * static_cast<std::size_t>(c.width) * c.height;
        const std::unique_ptr<unsigned char[]> rgb(new unsigned char[rgbBytes]());
        ASSERT_TRUE(PNGHelper::WritePNG(path.c_str(), rgb.get(), static_cast<long>(rgbBytes),
                                        c.width, c.height, 2, 8));
        for (const bool gray : {true, false}) {
            int width = -1;
            int height = -1;
            void* pixels = nullptr;
            long size = -1;
            const bool read = PNGHelper::GetData(path.c_str(), &width, &height, &pixels, &size, gray);
            // GetData's block is released with delete[], unlike the blocks of the memory
            // functions, which go to free. After a refusal the pointer is still null and delete[]
            // does nothing.
            delete[] static_cast<unsigned char*>(pixels);
            EXPECT_EQ(read, c.within);
            if (!c.within) {
                EXPECT_TRUE(width == -1 && height == -1 && !pixels && size == -1);
            }
        }

        char* png = nullptr;
        long pngSize = 0;
        ASSERT_TRUE(PNGHelper::GetPngDataFromPiexlData(rgb.get(), static_cast<long>(rgbBytes),
                                                       static_cast<unsigned>(c.width),
                                                       static_cast<unsigned>(c.height), 2, 8,
                                                       &png, pngSize));
        const std::unique_ptr<char, decltype(&std::free)> pngOwner(png, &std::free);
        unsigned char* pixels = nullptr;
        long size = -1;
        // No image in the table has a side of 7, so a refused read that stores its header values
        // is noticed.
        unsigned width = 7;
        unsigned height = 7;
        const bool read = PNGHelper::GetRgbDataFromPngData(
            reinterpret_cast<const unsigned char*>(png), pngSize, &pixels, size, width, height);
        std::free(pixels);
        EXPECT_EQ(read, c.within);
        if (!c.within) {
            EXPECT_TRUE(width == 7 && height == 7 && !pixels && size == -1);
        }
    }
}

} // namespace
