// brevane decode on JPEG images: told by their signature, read as luma,
// and damaged ones refused with one clear line, never a crash.
#include "ToolRun.h"

#include "support/TempDir.h"

#include <brevane/QRGenerator.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace brevane_test {
namespace {

class CliJpeg : public ::testing::Test {
protected:
    TempDir dir;
};

// The library's symbol for text with a 4-module white margin, 3 bytes per
// pixel; dark modules in (r, g, b).
std::vector<unsigned char> symbolPixels(const std::string& text, unsigned char r, unsigned char g,
                                        unsigned char b, int& side)
{
    unsigned char* rgb = nullptr;
    long size = 0;
    int width = 0;
    int height = 0;
    // On failure the result is empty and side keeps the caller's value.
    if (!QRGenerator().GeneratorQR(text, &rgb, &size, &width, &height, true))
        return {};
    // Four modules of 8 pixels each, the same scale as the library's image.
    const int border = 32;
    side = width + 2 * border;
    std::vector<unsigned char> framed(static_cast<std::size_t>(side) * side * 3, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rgb[(static_cast<std::size_t>(y) * width + x) * 3] == 0) {
                // The symbol's pixel (0, 0) lands at (32, 32) of the framed image. Light pixels
                // are skipped because the whole frame starts out white.
                unsigned char* pixel = &framed[(static_cast<std::size_t>(y + border) * side + x + border) * 3];
                pixel[0] = r;
                pixel[1] = g;
                pixel[2] = b;
            }
    std::free(rgb);
    return framed;
}

// JPEG bytes of an RGB image, or of its red channel as gray.
std::string jpegOf(const std::vector<unsigned char>& rgb, int side, bool gray, bool progressive)
{
    // A copy is needed in the colour case too, because libjpeg takes rows through non-const
    // pointers.
    std::vector<unsigned char> samples;
    if (gray)
        for (std::size_t i = 0; i < rgb.size(); i += 3)
            samples.push_back(rgb[i]);
    else
        samples = rgb;
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    // The error manager has to be attached before jpeg_create_compress, which may already report
    // through it.
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // With a null buffer, libjpeg allocates the output itself and enlarges it as needed. The
    // pointer and size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&encoder, &out, &outSize);
    encoder.image_width = static_cast<JDIMENSION>(side);
    encoder.image_height = static_cast<JDIMENSION>(side);
    encoder.input_components = gray ? 1 : 3;
    encoder.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. Quality and progression come
    // afterwards, because this call would overwrite them.
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 90, TRUE);
    if (progressive)
        jpeg_simple_progression(&encoder);
    jpeg_start_compress(&encoder, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(side) * (gray ? 1 : 3);
    // jpeg_write_scanlines advances next_scanline itself, so the loop needs no counter of its own.
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW row = &samples[encoder.next_scanline * rowBytes];
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    // jpeg_destroy_compress does not free the memory destination's buffer, so the bytes can still
    // be copied here and the buffer must then be released by hand.
    std::string bytes(reinterpret_cast<char*>(out), outSize);
    std::free(out);
    return bytes;
}

TEST_F(CliJpeg, GrayColourAndProgressiveJpegsDecode)
{
    struct Case {
        const char* name;
        // The colour of dark modules. For (0, 0, 160) the luma is about 0.114 * 160 = 18, far from
        // the 255 of the white around it.
        unsigned char r, g, b;
        bool gray;
        bool progressive;
    };
    // Blue on white is dark in luma, not in the red byte alone.
    const Case cases[] = {
        {"gray", 0, 0, 0, true, false},
        {"blue", 0, 0, 160, false, false},
        {"progressive", 0, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int side = 0;
        // The case's name serves as the encoded text, the file's name and the expected output, so
        // a mix-up between cases would show.
        const std::vector<unsigned char> rgb = symbolPixels(c.name, c.r, c.g, c.b, side);
        ASSERT_FALSE(rgb.empty());
        const std::string jpeg = jpegOf(rgb, side, c.gray, c.progressive);
        const std::string path = dir.file(std::string(c.name) + ".jpg");
        writeFileBytes(path, std::vector<unsigned char>(jpeg.begin(), jpeg.end()));

        const ProgramResult fromFile = brevane({"decode", path});
        EXPECT_EQ(fromFile.exitStatus, kOk) << fromFile.err;
        EXPECT_EQ(fromFile.out, std::string(c.name) + "\n");
        // The same bytes through standard input carry no file name, so the format has to be told
        // from the content.
        EXPECT_EQ(brevane({"decode", "-"}, jpeg).out, std::string(c.name) + "\n");
    }
}

TEST_F(CliJpeg, LimitsApplyBeforeDecoding)
{
    int side = 0;
    const std::vector<unsigned char> rgb = symbolPixels("limit", 0, 0, 0, side);
    const std::string jpeg = jpegOf(rgb, side, true, false);
    // The two 32-pixel borders alone make the image more than 64 pixels wide and high, so it has
    // over 4096 pixels against a limit of 100.
    const ProgramResult result = brevane({"decode", "--max-pixels", "100", "-"}, jpeg);
    EXPECT_EQ(result.exitStatus, kFailure);
    EXPECT_NE(result.err.find("more than 100 (see --max-pixels)"), std::string::npos) << result.err;
}

TEST_F(CliJpeg, DamagedJpegsAreOneClearError)
{
    int side = 0;
    const std::vector<unsigned char> rgb = symbolPixels("damaged", 0, 0, 0, side);
    const std::string jpeg = jpegOf(rgb, side, true, false);
    // Cut at the header, inside the tables, and in the entropy-coded data.
    for (const std::size_t keep : {std::size_t{3}, std::size_t{40}, std::size_t{400}, jpeg.size() / 2,
                                   jpeg.size() - 2}) {
        // Three bytes keep only the start marker FF D8 and the first byte of the next marker. The
        // longest cut drops just the end marker FF D9, so an image whose picture data is all there
        // must still be refused.
        const ProgramResult result = brevane({"decode", "-"}, jpeg.substr(0, keep));
        EXPECT_EQ(result.exitStatus, kFailure) << keep;
        EXPECT_NE(result.err.find("standard input: cannot read: damaged JPEG image"),
                  std::string::npos)
            << keep << ": " << result.err;
        EXPECT_EQ(lineCount(result.err), 1) << result.err;
    }
    // A flipped byte anywhere may leave the symbol readable, thanks to its
    // error correction, but never yields another text or a crash.
    for (std::size_t at = 2; at < jpeg.size(); at += jpeg.size() / 23) {
        // The flips start after the two-byte start marker and move on by a 23rd of the file: a
        // file of 2300 bytes is hit at 2, 102, 202 and so on. Each one works on a fresh copy, so
        // damage does not add up.
        std::string flipped = jpeg;
        // XOR with 0xff inverts all eight bits, so the byte is sure to change.
        flipped[at] = static_cast<char>(flipped[at] ^ 0xff);
        const ProgramResult result = brevane({"decode", "-"}, flipped);
        SCOPED_TRACE(at);
        if (result.exitStatus == kOk) {
            EXPECT_EQ(result.out, "damaged\n");
        } else {
            // A child killed by a signal is reported as 128 plus the signal number, such as 139
            // for signal 11, so a crash fails this check.
            EXPECT_TRUE(result.exitStatus == kFailure || result.exitStatus == kNoSymbol)
                << result.exitStatus;
            EXPECT_EQ(lineCount(result.err), 1) << result.err;
        }
    }
}

} // namespace
} // namespace brevane_test
