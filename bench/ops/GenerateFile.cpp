/*
 * Generates a QR code from the fixture text and writes it as a PNG file, once through the library
 * and once with libqrencode, a plain painter and libpng. Both sides write to the fixture's
 * outFile, so they must not run at the same time on one fixture. The file is read back only when
 * the caller asks for the output.
 */
#include "support/BareSteps.h"
#include "support/Operations.h"

#include <brevane/QRGenerator.h>

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <cstdlib>

namespace bench {

namespace {

constexpr unsigned char kOpaque = 255;

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// libpng's own stdio output, one png_write_row per row.
bool writeRgba(FILE* file, const unsigned char* image, int side)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A libpng error in any later call jumps back here, where the structs are released and the
    // failure is reported.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(side), static_cast<png_uint_32>(side), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // Rows are packed with no padding: for a side of 168 pixels, row 2 starts at byte 2 * 168 * 4
    // = 1344.
    for (int row = 0; row < side; ++row)
        png_write_row(png, image + static_cast<std::size_t>(row) * side * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool libraryGenerateFile(const Fixture& fixture, std::string* output)
{
    if (!QRGenerator().GeneratorQR(fixture.text, fixture.outFile, kOpaque))
        return false;
    if (output)
        *output = fileBytes(fixture.outFile);
    return true;
}

bool bareGenerateFile(const Fixture& fixture, std::string* output)
{
    QRcode* symbol = bareSymbol(fixture.text);
    if (!symbol)
        return false;
    int side = 0;
    unsigned char* image = barePaint(*symbol, 4, side);
    // The image holds its own pixels, so the symbol can go before the file is written.
    QRcode_free(symbol);
    FILE* file = image ? std::fopen(fixture.outFile.c_str(), "wb") : nullptr;
    const bool written = file && writeRgba(file, image, side);
    // Closed even when writing failed, so the handle is not lost. A failing fclose counts as a
    // failure too, since buffered bytes may reach the disk only then.
    const bool closed = file && std::fclose(file) == 0;
    std::free(image);
    if (!written || !closed)
        return false;
    if (output)
        *output = fileBytes(fixture.outFile);
    return true;
}

} // namespace bench
