// The tool's in-memory gray reader against GetData's gray mode: the same
// pixels and the same verdicts, and libpng's reason kept, not printed.
#include "Decoded.h"
#include "png/ReadPngGray.h"
#include "support/CapturedOutput.h"
#include "support/PngSuite.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace brevane_test;
using namespace png_read_test;

namespace {

// The step at which reading stopped, in the order the steps run; Whole means that none failed.
enum class Stage { Start, Header, Pixels, Whole };

// How far the reader gets with bytes; pixels holds the image when whole.
Stage readGray(const std::vector<unsigned char>& bytes, std::vector<unsigned char>& pixels,
               std::string& problem)
{
    // The steps must run in this order: the layout that sizes the pixel buffer is used only once
    // the header has been read. A failed start returns with problem and pixels unchanged.
    brevane::PngGrayRead read(bytes.data(), bytes.size());
    if (!brevane::startPngGrayRead(read))
        return Stage::Start;
    if (!brevane::readPngGrayHeader(read)) {
        problem = read.problem;
        return Stage::Header;
    }
    pixels.assign(static_cast<std::size_t>(read.layout.rowBytes) * read.layout.height, 0);
    const bool whole = brevane::readPngGrayPixels(read, pixels.data());
    // Copied on success too, so a test can check that a whole image leaves no reason behind.
    problem = read.problem;
    return whole ? Stage::Whole : Stage::Pixels;
}

TEST(MemoryGray, SameVerdictAndPixelsAsGetData)
{
    const std::vector<SuiteFile> files = readPngSuiteManifest();
    // Without this an empty manifest would skip the loop and the test would pass having compared
    // nothing.
    ASSERT_FALSE(files.empty()) << "no PngSuite images at " << pngSuiteDir();
    for (const SuiteFile& file : files) {
        SCOPED_TRACE(file.name);
        const std::string path = pngSuitePath(file);
        Decoded decoded;
        const bool read = decoded.read(path, true);
        std::vector<unsigned char> pixels;
        std::string problem;
        const Stage stage = readGray(readFileBytes(path), pixels, problem);
        if (read) {
            ASSERT_EQ(stage, Stage::Whole) << problem;
            EXPECT_EQ(pixels, std::vector<unsigned char>(decoded.bytes(),
                                                         decoded.bytes() + decoded.size));
        } else {
            // GetData reports only false, so its outputs tell where it stopped: untouched means
            // the header was refused, written means the image data failed. The memory reader must
            // stop at the matching stage.
            EXPECT_EQ(stage, decoded.untouched() ? Stage::Header : Stage::Pixels);
            EXPECT_FALSE(problem.empty());
        }
    }
}

TEST(MemoryGray, DamageIsAReasonKeptNotPrinted)
{
    const std::vector<SuiteFile> files = readPngSuiteManifest();
    ASSERT_FALSE(files.empty()) << "no PngSuite images at " << pngSuiteDir();
    // A plain 32 x 32 gray image, cut at several places.
    const std::vector<unsigned char> png = readFileBytes(pngSuiteDir() + "/basn0g08.png");
    // Keeps the cuts at 8 and 20 bytes in range and puts the cut at half the size at byte 50 or
    // later, beyond the 33 bytes of signature and IHDR chunk.
    ASSERT_GT(png.size(), 100u);
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        Stage stage;
    } cases[] = {
        {"empty", {}, Stage::Header},
        {"not a PNG", {'h', 'e', 'l', 'l', 'o', '\n', 0, 0, 0}, Stage::Header},
        {"signature only", {png.begin(), png.begin() + 8}, Stage::Header},
        {"cut in IHDR", {png.begin(), png.begin() + 20}, Stage::Header},
        {"cut in the image data", {png.begin(), png.begin() + png.size() / 2}, Stage::Pixels},
        {"whole", png, Stage::Whole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> pixels;
        std::string problem;
        // No case expects Start, so a failed start can't pass for a right answer.
        Stage stage = Stage::Start;
        const std::string printed =
            capturedOutput(stderr, [&] { stage = readGray(c.bytes, pixels, problem); });
        EXPECT_EQ(stage, c.stage);
        // Each stage short of Whole must give a reason, and Whole must give none.
        EXPECT_EQ(problem.empty(), c.stage == Stage::Whole) << problem;
        EXPECT_EQ(printed, "");
    }
}

} // namespace
