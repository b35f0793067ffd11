// brevane encode: a file is replaced whole or not at all, standard input
// is read within bounds, write failures are named as such, and the quiet
// zone.
#include "ToolRun.h"

#include "support/PngFiles.h"
#include "support/QrScan.h"
#include "support/TempDir.h"

#include <brevane/QRGenerator.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>

namespace brevane_test {
namespace {

class CliEncode : public ::testing::Test {
protected:
    // GoogleTest constructs a new fixture object for each test, so no test shares this folder
    // object with another. The tests that compare or count the whole folder listing depend on
    // finding nothing there but their own files.
    TempDir dir;
};

// directory_iterator gives entries in no defined order, so a caller that expects several names has
// to sort them or just count them.
std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST_F(CliEncode, FailedWriteLeavesTheOldFileWhole)
{
    if (!haveBash())
        GTEST_SKIP() << "no bash";
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file-size limit (ulimit -f) to make a write fail partway";
#endif
    // A file-size limit of 1 KiB makes the write fail partway, as a full
    // disk does; the old image once came out cut off.
    const std::string png = dir.file("good.png");
    encodeWithTool(png, "good");
    const std::string before = fileText(png);
    // The empty trap makes bash ignore SIGXFSZ, and an ignored signal stays ignored in the
    // programs it starts. Without it the signal would kill the tool at the limit; with it the
    // write call fails and the tool can report the error. bash counts ulimit -f in units of 1024
    // bytes.
    const ProgramResult result = bashScript("trap '' XFSZ; ulimit -f 1; \"$BREVANE\" encode -o '" +
                                            png + "' " + std::string(400, 'x'));
    EXPECT_EQ(result.exitStatus, kFailure);
    EXPECT_NE(result.err.find("cannot write " + png + ": File too large"), std::string::npos)
        << result.err;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the raw bytes of two PNG files.
    EXPECT_TRUE(fileText(png) == before);
    // The exact listing also catches a temporary or partial file left beside the old image after
    // the failure.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"good.png"});
}

TEST_F(CliEncode, ReplacesAFileAndWritesThroughALink)
{
    const std::string png = dir.file("code.png");
    encodeWithTool(png, "old");
    encodeWithTool(png, "new");
    EXPECT_EQ(brevane({"decode", png}).out, "new\n");

#ifndef _WIN32 // making a symbolic link needs privileges there
    const std::string link = dir.file("link.png");
    std::error_code error;
    std::filesystem::create_symlink(png, link, error);
    if (error) // Windows lets only privileged users make links; wine cannot
        GTEST_SKIP() << "cannot make a symbolic link here: " << error.message();
    encodeWithTool(link, "through");
    // is_symlink looks at the link itself and does not follow it, so it turns false if the tool
    // puts a regular file in the link's place.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(brevane({"decode", png}).out, "through\n");
    // The two entries are code.png and link.png; a leftover working file would make three.
    EXPECT_EQ(filesIn(dir.path()).size(), 2u);
#endif
}

TEST_F(CliEncode, WritesThroughADanglingLinkToItsTarget)
{
#ifdef _WIN32
    GTEST_SKIP() << "making a symbolic link needs privileges there";
#endif
    struct Case {
        const char* name;
        // What link.png points to. In the chained case it points to middle.png, which in turn
        // points to missing.png, so the tool has two links to follow before it reaches the name to
        // create.
        std::string linkTarget;
    };
    const Case cases[] = {
        {"relative", "missing.png"},
        {"absolute", dir.file("missing.png")},
        {"chained", "middle.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = dir.file("missing.png");
        const std::string link = dir.file("link.png");
        std::error_code error;
        std::filesystem::remove(target, error);
        // remove deletes the link and not what it points to. All three names must go before each
        // case, because create_symlink fails on a name that exists and the target must be missing
        // again. On the first pass there is nothing to delete, which remove does not treat as an
        // error.
        std::filesystem::remove(link, error);
        std::filesystem::remove(dir.file("middle.png"), error);
        // middle.png is made in every case, though only the chained one goes through it, so the
        // file count at the end is the same for all three.
        std::filesystem::create_symlink("missing.png", dir.file("middle.png"), error);
        // A relative target is resolved against the folder that holds the link, not the working
        // directory of the tool, so the bare name missing.png means the file beside the link.
        std::filesystem::create_symlink(c.linkTarget, link, error);
        if (error)
            GTEST_SKIP() << "cannot make a symbolic link here: " << error.message();
        encodeWithTool(link, c.name);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        // Decoding the target by its own name shows that the image was created at the far end of
        // the links.
        EXPECT_EQ(brevane({"decode", target}).out, std::string(c.name) + "\n");
        // The entries are link.png, middle.png and the newly created missing.png.
        EXPECT_EQ(filesIn(dir.path()).size(), 3u);
    }
}

TEST_F(CliEncode, EndlessStandardInputIsRefusedAsTooLong)
{
    if (!haveBash())
        GTEST_SKIP() << "no bash";
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no endless device like /dev/zero";
#endif
    // /dev/zero once ran the tool out of memory.
    const std::string png = dir.file("zero.png");
    // A tool that keeps reading is stopped after 20 seconds, and timeout then exits with its own
    // status 124, so the status check fails instead of the test hanging.
    const ProgramResult result =
        bashScript("timeout 20 \"$BREVANE\" encode -o '" + png + "' < /dev/zero");
    EXPECT_EQ(result.exitStatus, kFailure);
    EXPECT_NE(result.err.find("too long for a QR code"), std::string::npos) << result.err;
    EXPECT_FALSE(fileExists(png));
}

TEST_F(CliEncode, StandardOutputFailureIsAWriteFailure)
{
    if (!haveBash())
        GTEST_SKIP() << "no bash";
    if (!fileExists("/dev/full"))
        GTEST_SKIP() << "no /dev/full, a device whose writes fail (Windows has none)";
    const ProgramResult result = bashScript("\"$BREVANE\" encode -o - hi > /dev/full");
    EXPECT_EQ(result.exitStatus, kFailure);
    EXPECT_NE(result.err.find("cannot write to standard output"), std::string::npos) << result.err;
    // A failed write must not be blamed on the length of the text, which here is only two
    // characters.
    EXPECT_EQ(result.err.find("too long"), std::string::npos) << result.err;
}

TEST_F(CliEncode, MarginIsWhiteAroundTheLibrarysImage)
{
    unsigned char* rgb = nullptr;
    long size = 0;
    int side = 0;
    int height = 0;
    ASSERT_TRUE(QRGenerator().GeneratorQR("margin", &rgb, &size, &side, &height, true));
    // Copying the pixels lets the buffer be freed at once, so an ASSERT that leaves the test early
    // later on cannot leak it.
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
        // A module is 8 pixels wide in these images, so margin 4 gives a border of 32 pixels on
        // each side and an image of side + 64 pixels.
        const int border = margin * 8;
        ASSERT_EQ(header.width, static_cast<unsigned>(side + 2 * border));
        for (unsigned y = 0; y < header.height; ++y)
            for (unsigned x = 0; x < header.width; ++x) {
                const int inner_x = static_cast<int>(x) - border;
                const int inner_y = static_cast<int>(y) - border;
                // Coordinates are signed here so that pixels left of or above the symbol become
                // negative. With margin 1 the border is 8: pixel (8, 8) maps to (0, 0) of the
                // library's image, while (7, 8) maps to (-1, 0) and must be white.
                const bool inside = inner_x >= 0 && inner_y >= 0 && inner_x < side && inner_y < side;
                const unsigned char expected =
                    inside ? library[(static_cast<std::size_t>(inner_y) * side + inner_x) * 3] : 255;
                // The library's image has 3 bytes per pixel and the decoded one 4, hence the two
                // factors; only the red byte of each is compared. ASSERT stops at the first wrong
                // pixel, where EXPECT could print thousands of failures.
                ASSERT_EQ(rgba[(static_cast<std::size_t>(y) * header.width + x) * 4], expected)
                    << x << "," << y;
            }
        EXPECT_EQ(brevane({"decode", png}).out, "margin\n");
    }
}

// The modules of a terminal drawing, one string of '#' (dark) and '.' per
// module row. utf8 draws light modules with blocks; ansi paints the upper
// half in the foreground colour and the lower in the background.
std::vector<std::string> modulesOfDrawing(const std::string& drawing, bool ansi)
{
    // The upper half, lower half and full block, U+2580, U+2584 and U+2588, each three bytes long
    // in UTF-8.
    const std::string upper = "\xe2\x96\x80", lower = "\xe2\x96\x84", full = "\xe2\x96\x88";
    std::vector<std::string> rows;
    std::size_t at = 0;
    // Colours last until the next escape sequence sets them, so they are kept across glyphs and
    // not reset at a line's end.
    bool topDark = false, bottomDark = false;
    std::string top, bottom;
    while (at < drawing.size()) {
        // One line of text carries two rows of modules. Rows are stored only when the newline
        // arrives, so a drawing has to end with one for its last line to count.
        if (drawing[at] == '\n') {
            rows.push_back(top);
            rows.push_back(bottom);
            top.clear();
            bottom.clear();
            ++at;
        } else if (drawing.compare(at, 2, "\x1b[") == 0) {
            const std::size_t end = drawing.find('m', at);
            const std::string codes = drawing.substr(at + 2, end - at - 2);
            // The codes are "foreground;background", and 30 and 40 are the black ones: "30;40"
            // makes both halves dark, "30;47" only the upper. A reset, "0", leaves the remembered
            // colours as they are, since the next glyphs are expected to follow a new colour
            // sequence.
            if (codes != "0") {
                topDark = codes.compare(0, 3, "30;") == 0;
                bottomDark = codes.substr(codes.find(';') + 1) == "40";
            }
            at = end + 1;
        } else if (drawing[at] == ' ') {
            // A space draws nothing, so both halves show the dark background.
            top += '#';
            bottom += '#';
            ++at;
        } else {
            const std::string glyph = drawing.substr(at, 3);
            if (ansi) {
                top += topDark ? '#' : '.';
                bottom += bottomDark ? '#' : '.';
            } else {
                // A lower half block lights only the lower module, so the upper one is dark, and
                // the other way round; a full block leaves both light.
                top += glyph == lower ? '#' : '.';
                bottom += glyph == upper ? '#' : '.';
            }
            // GoogleTest allows ASSERT only in functions that return void, so an unknown glyph is
            // recorded as a failure and parsing goes on.
            EXPECT_TRUE(glyph == upper || glyph == lower || glyph == full);
            at += 3;
        }
    }
    return rows;
}

// Texts that a scan of the modules, drawn 4 pixels each, finds.
std::vector<std::string> scanModules(const std::vector<std::string>& rows)
{
    const int scale = 4;
    // The width comes from the first row, and at() throws if there are no rows. The loop below
    // indexes every row up to that width, so no row may be shorter than the first.
    const int width = static_cast<int>(rows.at(0).size()) * scale;
    const int height = static_cast<int>(rows.size()) * scale;
    std::vector<unsigned char> gray(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            gray[static_cast<std::size_t>(y) * width + x] =
                rows[y / scale][x / scale] == '#' ? 0 : 255;
    return scanQrGray(gray.data(), width, height);
}

TEST_F(CliEncode, TerminalDrawingsCarryTheText)
{
    struct Case {
        Arguments style;
        bool ansi;
        std::size_t margin;
    };
    const Case cases[] = {
        {{"--terminal"}, false, 4}, {{"-t", "utf8"}, false, 4}, {{"-t", "ansi"}, true, 4},
        {{"-t", "ansi", "--margin", "2"}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style[0] + " " + std::to_string(c.margin));
        Arguments arguments = {"encode"};
        arguments.insert(arguments.end(), c.style.begin(), c.style.end());
        arguments.push_back("on screen");
        const ProgramResult result = brevane(arguments);
        ASSERT_EQ(result.exitStatus, kOk) << result.err;
        const std::vector<std::string> rows = modulesOfDrawing(result.out, c.ansi);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], std::string(rows[0].size(), '.'));
        // This row and the next check fix the margin's exact width: with margin 4, row 3 must
        // still be all light and the module at row 4, column 4 must be dark.
        EXPECT_EQ(rows[c.margin - 1], std::string(rows[0].size(), '.'));
        EXPECT_EQ(rows[c.margin][c.margin], '#'); // a finder pattern's corner
        // The scan is expected to give the text in base64, not as it was typed.
        EXPECT_EQ(scanModules(rows), std::vector<std::string>{base64Of("on screen")});
    }
}

TEST_F(CliEncode, BatchWritesLineNToNPng)
{
    // Five lines, each with its own edge: a plain one, one ending in CRLF, an empty one, one too
    // long to encode, and a last one without a newline.
    const std::string input = "first\nsecond\r\n\n" + std::string(3000, 'x') + "\nlast";
    const std::string list = dir.file("texts.txt");
    writeFileBytes(list, std::vector<unsigned char>(input.begin(), input.end()));
    for (const char* threads : {"1", "4"}) {
        SCOPED_TRACE(threads);
        // Each thread count gets its own folder, so files from the first run cannot hide ones that
        // the second failed to write.
        const std::string out = dir.file(std::string("out") + threads);
        const ProgramResult result = brevane({"encode", "-j", threads, "--batch", list, "-o", out});
        EXPECT_EQ(result.exitStatus, kFailure);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "brevane: " + list + ", line 3: nothing to encode: the text is empty\n"
                              "brevane: " + list + ", line 4: text too long for a QR code at "
                              "error-correction level H (3000 bytes)\n");
        std::vector<std::string> files = filesIn(out);
        std::sort(files.begin(), files.end());
        // Files are numbered by input line and not by success, so the failed lines leave a gap at
        // 3 and 4.
        EXPECT_EQ(files, (std::vector<std::string>{"1.png", "2.png", "5.png"}));
        EXPECT_EQ(brevane({"decode", "--no-names", out + "/1.png", out + "/2.png", out + "/5.png"}).out,
                  "first\nsecond\nlast\n");
    }
}

TEST_F(CliEncode, BatchFromStandardInputWithStyle)
{
    const std::string out = dir.file("codes");
    const ProgramResult result =
        brevane({"encode", "--batch", "-", "--margin", "4", "--alpha", "9", "-o", out}, "a\nb\n");
    EXPECT_EQ(result.exitStatus, kOk) << result.err;
    EXPECT_EQ(result.err, ""); // no progress bar off a terminal
    PngHeader header;
    std::vector<unsigned char> rgba;
    ASSERT_TRUE(decodeRgba(out + "/2.png", header, rgba));
    // Bytes 0 to 3 are the top left pixel, which lies in the margin, so the alpha value must reach
    // the quiet zone as well as the symbol.
    EXPECT_EQ(rgba[3], 9);
    EXPECT_EQ(rgba[0], 255); // the quiet zone
    EXPECT_EQ(brevane({"decode", out + "/2.png"}).out, "b\n");
}

TEST_F(CliEncode, OverLongBatchNamesItsBoundNotAnOption)
{
    const std::string list = dir.file("huge.txt");
    { std::ofstream{list}; }
    // 64 << 20 is 67108864, the bound that the message quotes, so this is the smallest file that
    // exceeds it.
    std::filesystem::resize_file(list, (64ull << 20) + 1); // sparse: cheap to make
    const ProgramResult result = brevane({"encode", "--batch", list, "-o", dir.file("codes")});
    EXPECT_EQ(result.exitStatus, kFailure);
    EXPECT_EQ(result.err, "brevane: " + list + ": cannot read: more than 67108864 bytes, "
                          "the most a batch file may hold\n");
}

TEST_F(CliEncode, OptionMistakesAreUsageErrors)
{
    const std::string png = dir.file("never.png");
    // Among the mistakes are an unknown style, a drawing combined with an output file, margins out
    // of range, a batch mixed with a text argument, a batch without a folder to write to, and zero
    // threads.
    const Arguments cases[] = {
        {"encode", "-t", "sixel", "hi"},
        {"encode", "-t", "utf8", "-o", png, "hi"},
        {"encode", "--margin", "-1", "-o", png, "hi"},
        {"encode", "--margin", "1001", "-o", png, "hi"},
        {"encode", "--batch", "-", "hi", "-o", png},
        {"encode", "--batch", "-"},
        {"encode", "--batch", "-", "-o", "-"},
        {"encode", "--batch", "-", "-t", "utf8"},
        {"encode", "--batch", "-", "-j", "0", "-o", png},
    };
    for (const Arguments& arguments : cases) {
        // Standard input holds a text, so a batch whose mistake went unnoticed would have
        // something to work on and end with another status.
        const ProgramResult result = brevane(arguments, "text");
        // The shortest list has three entries, so indexes 1 and 2 exist for all of them.
        EXPECT_EQ(result.exitStatus, kUsage) << arguments[1] << " " << arguments[2];
        EXPECT_EQ(lineCount(result.err), 1) << result.err;
        EXPECT_FALSE(fileExists(png));
    }
}

} // namespace
} // namespace brevane_test
