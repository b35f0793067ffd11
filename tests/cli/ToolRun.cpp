/*
 * Starts the tool for the command-line tests and writes the PNG files that such runs read. Each
 * start goes through runProgram, either directly with an argument list or by way of /bin/bash for
 * a script. The writers report trouble with fatal gtest assertions, which return from the helper
 * only, so a test that depends on the file must check for a failure before it goes on.
 */
#include "ToolRun.h"

#include "support/PaintedQr.h"
#include "support/PngFiles.h"
#include "support/TempDir.h"

#include <brevane/QRGenerator.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace brevane_test {

ProgramResult brevane(const Arguments& arguments, const std::string& input)
{
    return runProgram(BREVANE_TOOL, arguments, input);
}

ProgramResult bashScript(const std::string& script)
{
    // The single quotes keep spaces and dollar signs in the tool's path literal, so the path
    // itself must hold no single quote.
    return runProgram("/bin/bash", {"-c", "BREVANE='" BREVANE_TOOL "'\n" + script});
}

bool haveBash()
{
    std::error_code error;
    return std::filesystem::exists("/bin/bash", error);
}

std::string fileText(const std::string& path)
{
    const std::vector<unsigned char> bytes = readFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

int lineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

void encodeWithTool(const std::string& path, const std::string& text)
{
    // The "--" ends the options, so a text that begins with a dash is still taken as text.
    const ProgramResult encoded = brevane({"encode", "-o", path, "--", text});
    ASSERT_EQ(encoded.exitStatus, kOk) << encoded.err;
}

void writeForeignSymbol(const std::string& path, const char* text)
{
    const GrayImage symbol = paintedQr(text, 8, 4);
    ASSERT_FALSE(symbol.pixels.empty());
    ASSERT_TRUE(writeGrayPng(path, symbol));
}

void writeColouredSymbol(const std::string& path, const std::string& text, unsigned char r,
                         unsigned char g, unsigned char b)
{
    unsigned char* rgb = nullptr;
    long size = 0;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(QRGenerator().GeneratorQR(text, &rgb, &size, &width, &height, true));
    std::vector<unsigned char> rows(rgb, rgb + size);
    std::free(rgb);
    // Each pixel is three bytes, and red alone decides whether it is dark: 0 is recoloured,
    // anything else stays as drawn.
    for (std::size_t i = 0; i < rows.size(); i += 3)
        if (rows[i] == 0) {
            rows[i] = r;
            rows[i + 1] = g;
            rows[i + 2] = b;
        }
    PngHeader header;
    header.width = static_cast<unsigned int>(width);
    header.height = static_cast<unsigned int>(height);
    header.bitDepth = 8;
    header.colorType = 2;
    ASSERT_TRUE(writeRawPng(path, header, rows));
}

void writeBlankPng(const std::string& path)
{
    PngHeader header;
    header.width = header.height = 64;
    header.bitDepth = 8;
    header.colorType = 0;
    ASSERT_TRUE(writeRawPng(path, header, std::vector<unsigned char>(64 * 64, 255)));
}

} // namespace brevane_test
