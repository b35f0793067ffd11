// The public PngSuite images against their expected 8-bit decodes.
#include "Decoded.h"
#include "support/PngBytes.h"
#include "support/PngFiles.h"
#include "support/PngSamples.h"
#include "support/PngSuite.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>

using namespace brevane_test;
using namespace png_read_test;

namespace {

class PngSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        files_ = readPngSuiteManifest();
        ASSERT_FALSE(files_.empty()) << "no PngSuite images at " << pngSuiteDir();
    }

    std::string path(const SuiteFile& file) const { return pngSuitePath(file); }

    // The expected decode with any alpha dropped: R G B per pixel.
    std::vector<unsigned char> expectedRgb(const SuiteFile& file) const
    {
        const std::vector<unsigned char> expected = expectedDecode(file);
        std::vector<unsigned char> rgb;
        for (std::size_t i = 0; i + 2 < expected.size(); i += file.channels)
            rgb.insert(rgb.end(), expected.begin() + i, expected.begin() + i + 3);
        return rgb;
    }

    std::vector<SuiteFile> files_;
};

TEST_F(PngSuite, ColourModeEqualsExpectedDecode)
{
    for (const SuiteFile& file : files_) {
        if (!file.ok)
            continue;
        SCOPED_TRACE(file.name);
        Decoded decoded;
        ASSERT_TRUE(decoded.read(path(file), false));
        ASSERT_EQ(decoded.width, static_cast<int>(file.width));
        ASSERT_EQ(decoded.height, static_cast<int>(file.height));
        const unsigned long long stride = 3ull * file.width;
        const unsigned long long rowBytes =
            pngRowBytes(file.width, file.colorType, file.bitDepth);
        ASSERT_EQ(decoded.size, static_cast<long>(std::max(stride, rowBytes) * file.height));
        const std::vector<unsigned char> image(decoded.bytes(),
                                               decoded.bytes() + stride * file.height);
        EXPECT_EQ(image, expectedRgb(file));
    }
}

// Gray files give their own gray; colour files the weighted sum of the
// colour, on the 16-bit samples where the file has them. Colour files with a
// gamma other than 1 are converted through it, so only their size is checked.
TEST_F(PngSuite, GrayModeFollowsTheLuminanceRule)
{
    for (const SuiteFile& file : files_) {
        if (!file.ok)
            continue;
        SCOPED_TRACE(file.name);
        Decoded decoded;
        ASSERT_TRUE(decoded.read(path(file), true));
        const std::size_t pixelCount = std::size_t{file.width} * file.height; // suite images are small
        ASSERT_EQ(decoded.size, static_cast<long>(pixelCount));
        const std::vector<unsigned char> gray(decoded.bytes(), decoded.bytes() + pixelCount);

        const bool hasColor = (file.colorType & PNG_COLOR_MASK_COLOR) != 0;
        const bool otherGamma = file.name[0] == 'g';
        if (hasColor && otherGamma)
            continue;
        const std::vector<unsigned char> rgb = expectedRgb(file);
        std::vector<unsigned char> expected(pixelCount);
        if (!hasColor) {
            for (std::size_t i = 0; i < pixelCount; ++i)
                expected[i] = rgb[3 * i];
        } else if (file.bitDepth == 16) {
            PngHeader header;
            std::vector<unsigned char> raw;
            ASSERT_TRUE(decodeRawRows(path(file), header, raw));
            const std::size_t bytesPerPixel = file.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 8 : 6;
            for (std::size_t i = 0; i < pixelCount; ++i) {
                const unsigned char* p = &raw[i * bytesPerPixel];
                expected[i] = grayOf16((p[0] << 8) | p[1], (p[2] << 8) | p[3], (p[4] << 8) | p[5]);
            }
        } else {
            for (std::size_t i = 0; i < pixelCount; ++i)
                expected[i] = grayOf8(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
        }
        EXPECT_EQ(gray, expected);
    }
}

// Files that fail before the image data leave every output as it was; the
// one whose image data is damaged hands back its buffer.
TEST_F(PngSuite, CorruptFilesAreRejected)
{
    int rejected = 0;
    for (const SuiteFile& file : files_) {
        if (file.ok)
            continue;
        SCOPED_TRACE(file.name);
        const bool failsInImageData = file.note.rfind("data:", 0) == 0;
        for (bool gray : {true, false}) {
            Decoded decoded;
            EXPECT_FALSE(decoded.read(path(file), gray));
            EXPECT_EQ(decoded.untouched(), !failsInImageData);
            if (failsInImageData) {
                EXPECT_TRUE(decoded.pixelsWritten() && decoded.width > 0 && decoded.size > 0);
            }
        }
        ++rejected;
    }
    EXPECT_EQ(rejected, 14);
}

} // namespace
