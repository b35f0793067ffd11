// The brevane executable driven as a user would: arguments, standard
// streams, exit statuses and the files it writes.
#include "ToolRun.h"

#include "support/PngFiles.h"
#include "support/QrScan.h"
#include "support/TempDir.h"

#include <brevane/QRGenerator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace brevane_test {
namespace {

// Texts of the QR symbols in a PNG file, straight from its RGBA pixels.
std::vector<std::string> symbolTexts(const std::string& path)
{
    PngHeader header;
    std::vector<unsigned char> rgba;
    // An image that cannot be decoded gives an empty list, so a caller that compares the texts
    // sees a mismatch and no pixels are touched.
    if (!decodeRgba(path, header, rgba))
        return {};
    // The 4 is the count of channels per pixel in rgba. The strings come back as the symbols hold
    // them, so for a symbol made by the tool they are base64, not the text that was encoded.
    return scanQrChannels(rgba.data(), static_cast<int>(header.width),
                          static_cast<int>(header.height), 4);
}

// GoogleTest makes a new fixture object for each test, so each test has its own dir and the same
// file name can be used in several tests.
class Cli : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(Cli, EncodedFilesDecodeToTheirTexts)
{
    // The literal is split before "de" because a hex escape takes in every hex digit that follows:
    // \xb6de would be read as a single value, too large for a char.
    const std::vector<std::string> texts = {"hi", "Hello, world", "tab\there\nand a new line",
                                            "\xc3\xbcnic\xc3\xb6" "de \xe2\x82\xac", "-dash"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Every round writes to the same path. An encode that left the earlier file in place would
        // show up as the previous text when the file is decoded.
        const std::string png = dir.file("text.png");
        // The -- ends the options. Without it the last text, "-dash", would be read as an option
        // and not as the text to encode.
        const ProgramResult encoded = brevane({"encode", "-o", png, "--", text});
        ASSERT_EQ(encoded.exitStatus, kOk) << encoded.err;
        EXPECT_EQ(encoded.out, "");
        EXPECT_EQ(encoded.err, "");

        const ProgramResult decoded = brevane({"decode", png});
        EXPECT_EQ(decoded.exitStatus, kOk) << decoded.err;
        // Plain decode ends each text with a newline of its own, while --raw below writes the
        // bytes alone. For "hi" that is three bytes here and two there.
        EXPECT_EQ(decoded.out, text + "\n");
        const ProgramResult raw = brevane({"decode", "--raw", png});
        EXPECT_EQ(raw.out, text);
    }
}

TEST_F(Cli, StandardInputIsEncodedByteForByte)
{
    // Bytes that a text-mode stream would change or stop at, and a zero byte:
    // the symbol holds all of them, and so does what --raw writes.
    const std::string bytes = std::string("\x01\xff\r\n\x1a\x80 end", 10) +
                              std::string(1, '\0') + "tail";
    const std::string png = dir.file("stdin.png");
    // No TEXT is among the arguments, so the tool encodes its standard input. That is 15 bytes:
    // ten from the literal with an explicit length, the zero byte, and the four of "tail".
    const ProgramResult encoded = brevane({"encode", "-o", png}, bytes);
    ASSERT_EQ(encoded.exitStatus, kOk) << encoded.err;

    // The symbol is read here by the test's own scan and compared with the base64 of all the
    // bytes. The tool's decode alone could not show a loss that encode and decode had in common.
    EXPECT_EQ(symbolTexts(png), std::vector<std::string>{base64Of(bytes)});
    EXPECT_EQ(brevane({"decode", "--raw", png}).out, bytes);
}

TEST_F(Cli, AlphaOptionSetsEveryPixel)
{
    struct Case {
        Arguments alphaArguments;
        unsigned char alpha;
    };
    // The first case passes no option and so pins the default, fully opaque. The other two take
    // the lower end of the range and a value in the middle.
    const Case cases[] = {{{}, 255}, {{"--alpha", "0"}, 0}, {{"--alpha", "128"}, 128}};
    for (const Case& c : cases) {
        const std::string png = dir.file("alpha.png");
        Arguments arguments = {"encode", "hi", "-o", png};
        // The option is added after the text and the output name, so the test also relies on
        // options being accepted behind the TEXT.
        arguments.insert(arguments.end(), c.alphaArguments.begin(), c.alphaArguments.end());
        ASSERT_EQ(brevane(arguments).exitStatus, kOk);

        PngHeader header;
        std::vector<unsigned char> rgba;
        ASSERT_TRUE(decodeRgba(png, header, rgba));
        // PNG colour type 6 is RGBA. It is expected in all three cases, so an opaque image keeps
        // its alpha channel too.
        EXPECT_EQ(header.colorType, 6);
        EXPECT_EQ(header.bitDepth, 8);
        // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4: index 7
        // belongs to pixel 1. ASSERT ends the test at the first wrong pixel, where EXPECT would
        // print a message for each one.
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            ASSERT_EQ(rgba[i], c.alpha) << "pixel " << i / 4;
    }
}

TEST_F(Cli, StandardOutputGetsTheSameImageAsAFile)
{
    const ProgramResult piped = brevane({"encode", "--alpha", "7", "-o", "-", "same"});
    ASSERT_EQ(piped.exitStatus, kOk) << piped.err;
    // The eight bytes of the PNG signature, checked first so that anything else on standard
    // output, such as a message, ends the test before the bytes are written to a file and decoded.
    ASSERT_EQ(piped.out.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    const std::string fromStdout = dir.file("stdout.png");
    writeFileBytes(fromStdout, std::vector<unsigned char>(piped.out.begin(), piped.out.end()));
    const std::string fromFile = dir.file("file.png");
    ASSERT_EQ(brevane({"encode", "--alpha", "7", "-o", fromFile, "same"}).exitStatus, kOk);
    // Byte for byte: a text-mode stream (Windows' default) would write each
    // \n as \r\n.
    EXPECT_TRUE(piped.out == fileText(fromFile));

    // Equal bytes could still be two equally broken images. Decoding both shows that they are
    // whole, and the pixels are compared inside EXPECT_TRUE so that a failure does not print them
    // all.
    PngHeader stdoutHeader, fileHeader;
    std::vector<unsigned char> stdoutPixels, filePixels;
    ASSERT_TRUE(decodeRgba(fromStdout, stdoutHeader, stdoutPixels));
    ASSERT_TRUE(decodeRgba(fromFile, fileHeader, filePixels));
    EXPECT_EQ(stdoutHeader.colorType, 6);
    EXPECT_EQ(stdoutHeader.bitDepth, 8);
    EXPECT_EQ(stdoutHeader.width, fileHeader.width);
    EXPECT_TRUE(stdoutPixels == filePixels);
}

#ifdef _WIN32
// cmd.exe, given the tool's path without quotes, which cmd would strip.
ProgramResult shellPipe(const std::string& pipeline, const std::string& tool)
{
    std::string command = pipeline;
    std::string path = tool;
    // cmd.exe takes a forward slash as the start of a switch, so a path such as build/brevane
    // would be cut at the slash.
    std::replace(path.begin(), path.end(), '/', '\\');
    // Each round replaces the first TOOL still left, and the loop ends when find returns npos.
    // This needs a tool path that does not hold the word TOOL itself.
    for (std::size_t at; (at = command.find("TOOL")) != std::string::npos;)
        command.replace(at, 4, path);
    // ComSpec is where Windows keeps the path of its command interpreter; the fixed path serves
    // only when the variable is not set.
    const char* shell = std::getenv("ComSpec");
    return runProgram(shell ? shell : "C:\\windows\\system32\\cmd.exe", {"/c", command});
}
#else
ProgramResult shellPipe(const std::string& pipeline, const std::string& tool)
{
    std::string command = pipeline;
    // The single quotes keep a path with spaces as one word for the shell. A path with a single
    // quote in it would end the quoting early.
    for (std::size_t at; (at = command.find("TOOL")) != std::string::npos;)
        command.replace(at, 4, "'" + tool + "'");
    // The whole pipeline is one argument after -c, so the shell and not runProgram sets up the
    // pipe between the two processes.
    return runProgram("/bin/sh", {"-c", command});
}
#endif

TEST_F(Cli, ShellPipeFromEncodeToDecode)
{
    // The shell reports the status of the last command in a pipe, here decode. A failing encode is
    // noticed through decode, which then gets no image to read.
    const ProgramResult piped = shellPipe("TOOL encode hi -o - | TOOL decode -", BREVANE_TOOL);
    EXPECT_EQ(piped.exitStatus, kOk) << piped.err;
    EXPECT_EQ(piped.out, "hi\n");
}

TEST_F(Cli, StandardInputWithTransparencyIsDecoded)
{
    // An RGB PNG with a tRNS chunk decodes to RGBA pixels, which the reader
    // needs as RGB.
    unsigned char* rgb = nullptr;
    long size = 0;
    int width = 0;
    int height = 0;
    // On success the library hands over a buffer that the caller must release with free, so the
    // pixels are copied into rows first.
    ASSERT_TRUE(QRGenerator().GeneratorQR("see through", &rgb, &size, &width, &height, true));
    const std::vector<unsigned char> rows(rgb, rgb + size);
    std::free(rgb);
    PngHeader header;
    header.width = static_cast<unsigned int>(width);
    header.height = static_cast<unsigned int>(height);
    header.bitDepth = 8;
    // Colour type 2 is RGB without alpha, three bytes per pixel at a depth of 8, which is how the
    // rows are laid out.
    header.colorType = 2;
    const std::string png = dir.file("trns.png");
    // For an RGB image tRNS names one transparent colour as three 16-bit big-endian samples. The
    // pairs 0, 255 each mean 255, so every white pixel decodes with alpha 0.
    ASSERT_TRUE(writeRawPng(png, header, rows, {}, {0, 255, 0, 255, 0, 255}));

    const std::vector<unsigned char> bytes = readFileBytes(png);
    const ProgramResult decoded = brevane({"decode", "-"}, std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(decoded.exitStatus, kOk) << decoded.err;
    EXPECT_EQ(decoded.out, "see through\n");
}

TEST_F(Cli, UsageErrorsDoNothingAndSayWhy)
{
    const std::string png = dir.file("never.png");
    struct Case {
        Arguments arguments;
        const char* message;
    };
    const Case cases[] = {
        {{}, "no command"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"encode", "hi"}, "needs -o"},
        {{"encode", "hi", "-o"}, "-o needs a value"},
        {{"encode", "-o", ""}, "-o needs a file name"},
        {{"encode", "--alpha", "256", "-o", png, "hi"}, "--alpha takes"},
        {{"encode", "--alpha", "-1", "-o", png, "hi"}, "--alpha takes"},
        {{"encode", "--alpha", "0x10", "-o", png, "hi"}, "--alpha takes"},
        {{"encode", "-o", png, "two", "texts"}, "one TEXT"},
        {{"encode", "--quiet", "-o", png, "hi"}, "unknown option '--quiet'"},
        {{"decode"}, "at least one FILE"},
        {{"decode", "--text", png}, "unknown option '--text'"},
    };
    for (const Case& c : cases) {
        // Each case gets some standard input, so that an encode without TEXT, as in the case with
        // the empty file name, has only the one mistake it is meant to show and not an empty text
        // as well.
        const ProgramResult result = brevane(c.arguments, "stdin text");
        SCOPED_TRACE(result.err);
        EXPECT_EQ(result.exitStatus, kUsage);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.message), std::string::npos);
        // One line only: the message stands alone, without the usage text after it.
        EXPECT_EQ(lineCount(result.err), 1);
        EXPECT_FALSE(fileExists(png));
    }
}

TEST_F(Cli, FailuresSayWhatWentWrong)
{
    const std::string out = dir.file("out.png");
    const std::string missing = dir.file("missing.png");
    const std::string notPng = dir.file("notes.txt");
    writeFileBytes(notPng, {'n', 'o', 't', 'e', 's', '\n'});
    const std::string blank = dir.file("blank.png");
    writeBlankPng(blank);
    const std::string foreign = dir.file("foreign.png");
    // This symbol can be scanned, but it holds "hello" itself and not the base64 form that encode
    // would have put there.
    writeForeignSymbol(foreign, "hello");

    struct Case {
        Arguments arguments;
        std::string input;
        int status;
        std::string message;
    };
    // An empty argument and empty standard input must end alike. Base64 makes 2000 characters of
    // 1500 bytes and 4000 of 3000. In the decode cases, kFailure stands for input that could not
    // be read as an image, kNoSymbol for an image that was read but gave no usable text.
    const Case cases[] = {
        {{"encode", "-o", out, ""}, "", kFailure, "the text is empty"},
        {{"encode", "-o", out}, "", kFailure, "the text is empty"},
        // Too long for libqrencode, and too long to be tried at all.
        {{"encode", "-o", out, std::string(1500, 'a')}, "", kFailure, "too long for a QR code"},
        {{"encode", "-o", out, std::string(3000, 'a')}, "", kFailure, "too long for a QR code"},
        {{"encode", "-o", "-", std::string(1500, 'a')}, "", kFailure, "too long for a QR code"},
        {{"encode", "-o", out}, std::string(5000, 'a'), kFailure, "(more than 2292 bytes)"},
        {{"encode", "-o", dir.file("no/such/dir.png"), "hi"}, "", kFailure, "cannot write"},
        {{"decode", missing}, "", kFailure, missing + ": cannot read: No such file"},
        {{"decode", notPng}, "", kFailure, notPng + ": cannot read: not a PNG or JPEG image"},
        {{"decode", dir.path()}, "", kFailure, dir.path() + ": cannot read"},
        {{"decode", blank}, "", kNoSymbol, blank + ": no QR code found"},
        {{"decode", foreign}, "", kNoSymbol, foreign + ": the symbol's text is not base64: hello"},
        {{"decode", "-"}, "notes\n", kFailure, "standard input: cannot read: not a PNG or JPEG image"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = brevane(c.arguments, c.input);
        SCOPED_TRACE(result.err);
        EXPECT_EQ(result.exitStatus, c.status);
        // This matters most for the case with -o -, where a reader at the other end of a pipe must
        // not get part of an image or a message in its place.
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.message), std::string::npos);
        EXPECT_EQ(lineCount(result.err), 1);
        EXPECT_FALSE(fileExists(out));
    }
}

TEST_F(Cli, FullDeviceIsAWriteFailure)
{
    // Every write fits the stream's buffer; only closing the file fails.
    if (!fileExists("/dev/full"))
        GTEST_SKIP() << "no /dev/full, a device whose writes fail (Windows has none)";
    // Success may be reported only once the file is closed. A tool that looked at its writes alone
    // would return kOk with nothing stored.
    const ProgramResult result = brevane({"encode", "-o", "/dev/full", "hi"});
    EXPECT_EQ(result.exitStatus, kFailure);
    EXPECT_NE(result.err.find("cannot write /dev/full"), std::string::npos) << result.err;
}

TEST_F(Cli, DecodeGoesOnPastAFileItCannotRead)
{
    const std::string first = dir.file("first.png");
    const std::string second = dir.file("second.png");
    ASSERT_EQ(brevane({"encode", "-o", first, "first"}).exitStatus, kOk);
    ASSERT_EQ(brevane({"encode", "-o", second, "second"}).exitStatus, kOk);
    const std::string missing = dir.file("missing.png");

    // The unreadable file stands in the middle: the one after it must still be decoded, and that
    // later success must not clear the failure from the exit status.
    const ProgramResult lines = brevane({"decode", "--no-names", first, missing, second});
    EXPECT_EQ(lines.exitStatus, kFailure);
    EXPECT_EQ(lines.out, "first\nsecond\n");
    EXPECT_NE(lines.err.find(missing), std::string::npos);

    const ProgramResult raw = brevane({"decode", "--raw", first, second});
    EXPECT_EQ(raw.exitStatus, kOk);
    EXPECT_EQ(raw.out, "firstsecond");
}

TEST_F(Cli, HelpAndVersion)
{
    // Help goes to standard output with status kOk, and it comes before the check of the
    // arguments: decode -h names no FILE, which would otherwise be a usage error.
    for (const Arguments& arguments : {Arguments{"--help"}, Arguments{"encode", "--help"},
                                       Arguments{"decode", "-h"}}) {
        const ProgramResult help = brevane(arguments);
        EXPECT_EQ(help.exitStatus, kOk);
        EXPECT_NE(help.out.find("Usage:"), std::string::npos);
        EXPECT_NE(help.out.find("Exit status"), std::string::npos);
        EXPECT_EQ(help.err, "");
    }
    const ProgramResult version = brevane({"--version"});
    EXPECT_EQ(version.exitStatus, kOk);
    EXPECT_EQ(version.out, std::string("brevane ") + BREVANE_VERSION + "\n");
}

TEST_F(Cli, HelpAndVersionIntoAFullDeviceFail)
{
    if (!haveBash())
        GTEST_SKIP() << "no bash";
    if (!fileExists("/dev/full"))
        GTEST_SKIP() << "no /dev/full, a device whose writes fail (Windows has none)";
    for (const char* command : {"--help", "--version", "decode --help"}) {
        // The shell opens /dev/full as the tool's standard output. The command is left unquoted so
        // that "decode --help" becomes two arguments, while the tool's path is quoted and stays
        // one.
        const ProgramResult result =
            bashScript(std::string("\"$BREVANE\" ") + command + " > /dev/full");
        EXPECT_EQ(result.exitStatus, kFailure) << command;
        EXPECT_NE(result.err.find("cannot write to standard output"), std::string::npos)
            << command << ": " << result.err;
    }
}

} // namespace
} // namespace brevane_test
