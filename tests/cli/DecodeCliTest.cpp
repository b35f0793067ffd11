// brevane decode: one read of each input whatever it is, every byte the
// symbols carry, exit statuses a script can tell apart, and output forms
// for many files.
#include "ToolRun.h"

#include "support/ArbitraryBytes.h"
#include "support/PngBytes.h"
#include "support/PngFiles.h"
#include "support/QrScan.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brevane_test {
namespace {

class CliDecode : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(CliDecode, ColouredCodeReadsAlikeFromFileAndStandardInput)
{
    // Red on white is dark only in luminance: the red byte alone is white.
    const std::string png = dir.file("red.png");
    // With the common luminance weights red counts for about 0.3, so 255 becomes about 76, which
    // is dark. The red channel alone is 255 in the symbol and in the background alike, and shows
    // nothing.
    writeColouredSymbol(png, "red", 255, 0, 0);
    // The same bytes go in by both routes, so any difference in the results comes from how the
    // input is read and not from the image.
    const std::string bytes = fileText(png);

    const ProgramResult fromFile = brevane({"decode", png});
    EXPECT_EQ(fromFile.exitStatus, kOk) << fromFile.err;
    EXPECT_EQ(fromFile.out, "red\n");
    const ProgramResult fromStdin = brevane({"decode", "-"}, bytes);
    EXPECT_EQ(fromStdin.exitStatus, kOk) << fromStdin.err;
    EXPECT_EQ(fromStdin.out, "red\n");
}

TEST_F(CliDecode, RawWritesEveryByteZerosIncluded)
{
    // 500 random bytes once came back as the 81 before their first zero.
    const std::string bytes = randomText(500, 7);
    // The test means something only if the data holds a zero byte. Should the generator ever give
    // data without one, it stops here and does not pass for nothing.
    ASSERT_NE(bytes.find('\0'), std::string::npos);
    const std::string png = dir.file("binary.png");
    const ProgramResult encoded = brevane({"encode", "-o", png}, bytes);
    ASSERT_EQ(encoded.exitStatus, kOk) << encoded.err;

    const ProgramResult raw = brevane({"decode", "--raw", png});
    EXPECT_EQ(raw.exitStatus, kOk) << raw.err;
    // The sizes are compared first so that a failure tells how many bytes came through; the
    // contents go through EXPECT_TRUE, which does not print binary data.
    EXPECT_EQ(raw.out.size(), bytes.size());
    EXPECT_TRUE(raw.out == bytes);
    EXPECT_TRUE(brevane({"decode", "--raw", "-"}, fileText(png)).out == bytes);
}

TEST_F(CliDecode, InputsThatCanBeReadOnlyOnce)
{
    if (!haveBash())
        GTEST_SKIP() << "no bash";
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no /dev/stdin, fifos or bash process substitution";
#endif
    // Each of these once failed as "damaged" or hung: the file was opened
    // twice, and a pipe gives its bytes only once.
    const std::string png = dir.file("once.png");
    encodeWithTool(png, "once");
    const std::string quoted = "'" + png + "'";
    const std::string fifo = "'" + dir.file("fifo") + "'";
    // Three inputs that cannot be rewound: a pipe behind /dev/stdin, a process substitution and a
    // named fifo. The fifo's writer runs in the background because opening a fifo for writing
    // waits for a reader, and decode starts only afterwards. A second open would wait for a writer
    // that has gone, and timeout turns that wait into a failing status after 20 seconds.
    const std::string scripts[] = {
        "cat " + quoted + " | timeout 20 \"$BREVANE\" decode /dev/stdin",
        "timeout 20 \"$BREVANE\" decode <(cat " + quoted + ")",
        "mkfifo " + fifo + " && { cat " + quoted + " > " + fifo +
            " & } && timeout 20 \"$BREVANE\" decode " + fifo,
    };
    for (const std::string& script : scripts) {
        const ProgramResult result = bashScript(script);
        EXPECT_EQ(result.exitStatus, kOk) << script << "\n" << result.err;
        EXPECT_EQ(result.out, "once\n") << script;
    }
}

TEST_F(CliDecode, DamagedImageIsOneErrorReadOnce)
{
    const std::string png = dir.file("whole.png");
    encodeWithTool(png, "cut off");
    const std::string bytes = fileText(png);
    const std::string cut = dir.file("cut.png");
    // The first half still begins with the PNG signature, so the input is known as a PNG and must
    // be reported as damaged, not as something other than an image.
    writeFileBytes(cut, std::vector<unsigned char>(bytes.begin(), bytes.begin() + bytes.size() / 2));

    const ProgramResult result = brevane({"decode", cut});
    EXPECT_EQ(result.exitStatus, kFailure);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(cut + ": cannot read: damaged PNG image"), std::string::npos)
        << result.err;
    // A second line would mean that the same damage was reported twice, for instance by another
    // attempt at reading the file.
    EXPECT_EQ(lineCount(result.err), 1) << result.err;
}

TEST_F(CliDecode, HighestExitStatusWins)
{
    const std::string good = dir.file("good.png");
    encodeWithTool(good, "good");
    const std::string blank = dir.file("blank.png");
    writeBlankPng(blank);
    const std::string missing = dir.file("missing.png");
    struct Case {
        Arguments files;
        int status;
    };
    // The statuses rank kOk, then kFailure, then kNoSymbol. In the case of blank, missing and
    // good, the result comes from the first file, so neither the last file nor the last error
    // decides it.
    const Case cases[] = {
        {{good}, kOk},
        {{good, missing}, kFailure},
        {{good, blank}, kNoSymbol},
        {{blank, missing, good}, kNoSymbol},
        {{missing, missing}, kFailure},
    };
    for (const Case& c : cases) {
        Arguments arguments = {"decode"};
        arguments.insert(arguments.end(), c.files.begin(), c.files.end());
        // With three threads the files may finish in any order, and the status must be the same as
        // with one.
        for (const char* threads : {"1", "3"}) {
            Arguments threaded = arguments;
            // The option goes in right after "decode", ahead of the files. It is put into a copy,
            // so the second round does not carry the -j of the first.
            threaded.insert(threaded.begin() + 1, {"-j", threads});
            EXPECT_EQ(brevane(threaded).exitStatus, c.status) << c.files.size() << " files";
        }
    }
}

TEST_F(CliDecode, NamesPrefixTheTextsOfSeveralFiles)
{
    const std::string one = dir.file("one.png");
    const std::string two = dir.file("two.png");
    encodeWithTool(one, "first");
    encodeWithTool(two, "second");
    const std::string missing = dir.file("missing.png");
    struct Case {
        Arguments arguments;
        std::string out;
    };
    // Names are left out for one file and added for several, counted by the files given and not by
    // those that could be read. --names and --no-names override this, and --raw adds neither names
    // nor newlines.
    const Case cases[] = {
        {{one}, "first\n"},
        {{"--names", one}, one + ": first\n"},
        {{one, missing, two}, one + ": first\n" + two + ": second\n"},
        {{"--no-names", one, two}, "first\nsecond\n"},
        {{"--raw", one, two}, "firstsecond"},
    };
    for (const Case& c : cases) {
        Arguments arguments = {"decode"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramResult result = brevane(arguments);
        EXPECT_EQ(result.out, c.out);
    }
    const ProgramResult failing = brevane({"decode", one, missing});
    // The whole of standard error is compared: the tool's name, the file and the reason. The file
    // is named here whatever form the texts take.
    EXPECT_EQ(failing.err, "brevane: " + missing + ": cannot read: No such file or directory\n");
}

TEST_F(CliDecode, JsonIsOneObjectPerInput)
{
    const std::string text = dir.file("text.png");
    // The newline and the quotes have to be escaped in JSON, while the two bytes of the accented
    // letter are expected unchanged.
    encodeWithTool(text, "two\nlines \"quoted\" \xc3\xa9");
    const std::string binary = dir.file("binary.png");
    // The length 3 is given because the first byte is zero and would end a plain C string. 0xff
    // occurs in no UTF-8 text, so these bytes cannot be a JSON string and are expected as base64:
    // 00 ff 80 splits into the six-bit values 0, 15, 62, 0, which are "AP+A".
    ASSERT_EQ(brevane({"encode", "-o", binary}, std::string("\x00\xff\x80", 3)).exitStatus, kOk);
    const std::string blank = dir.file("blank.png");
    writeBlankPng(blank);

    const ProgramResult result = brevane({"decode", "--json", text, binary, blank, "-"}, "x");
    // The blank image gives kNoSymbol and the unreadable standard input kFailure; the higher of
    // the two is returned.
    EXPECT_EQ(result.exitStatus, kNoSymbol);
    // With --json an error is part of its input's object, so standard error stays empty even
    // though two inputs fail.
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "{\"file\":\"" + text + "\",\"ok\":true,\"text\":\"two\\nlines \\\"quoted\\\" \xc3\xa9\"}\n"
              "{\"file\":\"" + binary + "\",\"ok\":true,\"bytes_base64\":\"AP+A\"}\n"
              "{\"file\":\"" + blank + "\",\"ok\":false,\"error\":\"no QR code found\"}\n"
              "{\"file\":\"-\",\"ok\":false,\"error\":\"cannot read: not a PNG or JPEG image\"}\n");
}

TEST_F(CliDecode, ThreadsKeepTheOrderOfTheFiles)
{
    Arguments files;
    std::string expected;
    for (int i = 0; i < 16; ++i) {
        // Sizes differ, so that later files are often done first.
        const std::string text = std::to_string(i) + std::string(static_cast<std::size_t>(i % 4) * 200, 'x');
        // The files are listed in the order in which expected is built. The text of number 3 has
        // 601 characters and that of number 4 has one, so number 4 may well be ready first but
        // must be printed second.
        files.push_back(dir.file(std::to_string(i) + ".png"));
        encodeWithTool(files.back(), text);
        expected += "{\"file\":\"" + files.back() + "\",\"ok\":true,\"text\":\"" + text + "\"}\n";
    }
    // One thread, fewer threads than the 16 files, and more threads than files.
    for (const char* threads : {"1", "4", "32"}) {
        Arguments arguments = {"decode", "--json", "-j", threads};
        arguments.insert(arguments.end(), files.begin(), files.end());
        const ProgramResult result = brevane(arguments);
        EXPECT_EQ(result.exitStatus, kOk) << result.err;
        EXPECT_EQ(result.out, expected) << "-j " << threads;
    }
}

TEST_F(CliDecode, NoThreadThatCanStartLeavesTheWorkToTheCaller)
{
    if (!haveBash())
        GTEST_SKIP() << "no bash";
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no bound on address space (ulimit -v)";
#endif
    // Stacks of 1 GB in 200 MB of address space: no thread can start, and
    // the work is left to the calling thread. The tool once gave up.
    const std::string limit = "ulimit -v 200000 -s 1000000 && ";
    // A trial run under the same limits. If the tool cannot even print its version there, a
    // failing decode would say nothing about threads.
    if (bashScript(limit + "\"$BREVANE\" --version").exitStatus != kOk)
        GTEST_SKIP() << "the tool cannot run in 200 MB (a sanitizer's build)";
    const std::string png = dir.file("code.png");
    // The image is made outside the limits, so only the decode below runs under them.
    encodeWithTool(png, "hi");
    // Several inputs and -j 4 make the tool ask for threads; a single file might need none. The
    // timeout turns a wait for a thread that never started into a failure.
    const ProgramResult result = bashScript(limit + "timeout 60 \"$BREVANE\" decode --no-names -j 4 '" +
                                            png + "' '" + png + "' '" + png + "'");
    EXPECT_EQ(result.exitStatus, kOk) << result.err;
    EXPECT_EQ(result.out, "hi\nhi\nhi\n");
}

TEST_F(CliDecode, LimitsRefuseBeforeReadingPixels)
{
    // A header that declares 46000 x 46000 pixels, its image data cut off
    // after the IDAT chunk's length and type.
    std::vector<unsigned char> header = signatureAndHeader(46000, 46000, 8, 0);
    // The chunk declares 1000 bytes, but only two follow its type. A tool that went on to the
    // pixels would call the image damaged; the message about its size shows that the header alone
    // was enough.
    putBigEndian32(header, 1000);
    header.insert(header.end(), {'I', 'D', 'A', 'T', 0x78, 0x9c});
    const std::string huge = dir.file("header-only-46000.png");
    writeFileBytes(huge, header);
    const std::string small = dir.file("small.png");
    encodeWithTool(small, "small");
    const std::string bytes = fileText(small);
    struct Case {
        Arguments arguments;
        std::string input;
        std::string message;
    };
    // 46000 x 46000 is 2116000000 pixels, above the default bound of 100000000. The byte limit is
    // tried on a file and on standard input, and each message names the option that raises the
    // limit.
    const Case cases[] = {
        {{"decode", huge}, "", "46000 x 46000 pixels, more than 100000000 (see --max-pixels)"},
        {{"decode", "--max-pixels", "1000", small}, "", "more than 1000 (see --max-pixels)"},
        {{"decode", "--max-bytes", "100", small}, "", "more than 100 bytes (see --max-bytes)"},
        {{"decode", "--max-bytes", "100", "-"}, bytes, "more than 100 bytes (see --max-bytes)"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = brevane(c.arguments, c.input);
        EXPECT_EQ(result.exitStatus, kFailure);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // A limit equal to the input's size lets it through: only more than the limit is refused.
    const ProgramResult allowed = brevane({"decode", "--max-bytes", std::to_string(bytes.size()),
                                           "--max-pixels", "1000000", "-"},
                                          bytes);
    EXPECT_EQ(allowed.exitStatus, kOk) << allowed.err;
}

TEST_F(CliDecode, AncillaryChunkOfHugeDeclaredLengthIsSkippedNotHeld)
{
    // An IHDR, then a tEXt chunk whose length says 2^31 - 1, then the end:
    // libpng once allocated the declared length before finding it missing.
    std::vector<unsigned char> bomb = signatureAndHeader(16, 16, 8, 0);
    // 0x7fffffff, high byte first, is 2147483647. The file ends right after the type, with no data
    // and no checksum.
    const unsigned char chunkStart[] = {0x7f, 0xff, 0xff, 0xff, 't', 'E', 'X', 't'};
    bomb.insert(bomb.end(), chunkStart, chunkStart + sizeof chunkStart);
    const std::string path = dir.file("text-chunk-length-2g.png");
    writeFileBytes(path, bomb);
    const ProgramResult result = brevane({"decode", path});
    EXPECT_EQ(result.exitStatus, kFailure);
    EXPECT_NE(result.err.find("damaged PNG image"), std::string::npos) << result.err;
    // Far below the 2 GiB once taken, with room for a sanitizer's own.
    EXPECT_LT(result.peakKilobytes, 512 * 1024);
}

TEST_F(CliDecode, OptionMistakesAreUsageErrors)
{
    // This file is not written. Since kUsage is expected and not the kFailure of a missing file,
    // the options must be checked before any input is opened.
    const std::string png = dir.file("any.png");
    // Zero is refused like a negative number or a word. --raw has no place for names or JSON.
    // Standard input can be read only once, so a second - is a mistake wherever it stands, even
    // after --, where it still means standard input.
    const Arguments cases[] = {
        {"decode", "-j", "0", png},
        {"decode", "-j", "many", png},
        {"decode", "-j"},
        {"decode", "--max-pixels", "-5", png},
        {"decode", "--max-bytes", "0", png},
        {"decode", "--raw", "--json", png},
        {"decode", "--raw", "--names", png},
        {"decode", "-", "-"},
        {"decode", "-j", "2", "-", png, "-"},
        {"decode", "-", "--", "-"},
    };
    for (const Arguments& arguments : cases) {
        const ProgramResult result = brevane(arguments);
        // Every case has at least two arguments, which arguments[1] depends on; a bare "decode" in
        // the list would read past its end.
        EXPECT_EQ(result.exitStatus, kUsage) << arguments[1];
        EXPECT_EQ(lineCount(result.err), 1) << result.err;
    }
}

} // namespace
} // namespace brevane_test
