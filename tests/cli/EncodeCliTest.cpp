// brevane encode: a file is replaced whole or not at all, standard input
// is read within bounds, write failures are named as such, and the quiet
// zone.
#include "ToolRun.h"

#include "support/PngFiles.h"
#include "support/TempDir.h"

#include <brevane/QRGenerator.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace brevane_test {
namespace {

class CliEncode : public ::testing::Test {
protected:
    TempDir dir;
};

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST_F(CliEncode, FailedWriteLeavesTheOldFileWhole)
{
    // A file-size limit of 1 KiB makes the write fail partway, as a full
    // disk does; the old image once came out cut off.
    const std::string png = dir.file("good.png");
    encodeWithTool(png, "good");
    const std::string before = fileText(png);
    const ProgramResult result = bashScript("trap '' XFSZ; ulimit -f 1; \"$BREVANE\" encode -o '" +
                                            png + "' " + std::string(400, 'x'));
    EXPECT_EQ(result.exitStatus, kFailure);
    EXPECT_NE(result.err.find("cannot write " + png + ": File too large"), std::string::npos)
        << result.err;
    EXPECT_TRUE(fileText(png) == before);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"good.png"});
}

TEST_F(CliEncode, ReplacesAFileAndWritesThroughALink)
{
    const std::string png = dir.file("code.png");
    encodeWithTool(png, "old");
    encodeWithTool(png, "new");
    EXPECT_EQ(brevane({"decode", png}).out, "new\n");

    const std::string link = dir.file("link.png");
    std::filesystem::create_symlink(png, link);
    encodeWithTool(link, "through");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(brevane({"decode", png}).out, "through\n");
    EXPECT_EQ(filesIn(dir.path()).size(), 2u);
}

TEST_F(CliEncode, EndlessStandardInputIsRefusedAsTooLong)
{
    // /dev/zero once ran the tool out of memory.
    const std::string png = dir.file("zero.png");
    const ProgramResult result =
        bashScript("timeout 20 \"$BREVANE\" encode -o '" + png + "' < /dev/zero");
    EXPECT_EQ(result.exitStatus, kFailure);
    EXPECT_NE(result.err.find("too long for a QR code"), std::string::npos) << result.err;
    EXPECT_FALSE(fileExists(png));
}

TEST_F(CliEncode, StandardOutputFailureIsAWriteFailure)
{
    if (!fileExists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const ProgramResult result = bashScript("\"$BREVANE\" encode -o - hi > /dev/full");
    EXPECT_EQ(result.exitStatus, kFailure);
    EXPECT_NE(result.err.find("cannot write to standard output"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("too long"), std::string::npos) << result.err;
}

TEST_F(CliEncode, MarginIsWhiteAroundTheLibrarysImage)
{
    unsigned char* rgb = nullptr;
    long size = 0;
    int side = 0;
    int height = 0;
    ASSERT_TRUE(QRGenerator().GeneratorQR("margin", &rgb, &size, &side, &height, true));
    const std::vector<unsigned char> library(rgb, rgb + size);
    std::free(rgb);

    for (const int margin : {0, 1, 4}) {
        SCOPED_TRACE(margin);
        const std::string png = dir.file("margin.png");
        ASSERT_EQ(brevane({"encode", "--margin", std::to_string(margin), "-o", png, "margin"})
                      .exitStatus,
                  kOk);
        PngHeader header;
        std::vector<unsigned char> rgba;
        ASSERT_TRUE(decodeRgba(png, header, rgba));
        const int border = margin * 8;
        ASSERT_EQ(header.width, static_cast<unsigned>(side + 2 * border));
        for (unsigned y = 0; y < header.height; ++y)
            for (unsigned x = 0; x < header.width; ++x) {
                const int inner_x = static_cast<int>(x) - border;
                const int inner_y = static_cast<int>(y) - border;
                const bool inside = inner_x >= 0 && inner_y >= 0 && inner_x < side && inner_y < side;
                const unsigned char expected =
                    inside ? library[(static_cast<std::size_t>(inner_y) * side + inner_x) * 3] : 255;
                ASSERT_EQ(rgba[(static_cast<std::size_t>(y) * header.width + x) * 4], expected)
                    << x << "," << y;
            }
        EXPECT_EQ(brevane({"decode", png}).out, "margin\n");
    }
}

} // namespace
} // namespace brevane_test
