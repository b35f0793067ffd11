/*
 * Reads the text back from the fixture's PNG file, through the library's reader and through libpng
 * followed by zbar. The bare side decodes the file straight to gray, closes it, then scans the
 * pixels and decodes the base64 they carry. Both sides fail when no text can be read.
 */
#include "support/BareSteps.h"
#include "support/Operations.h"

#include <brevane/QRReader.h>

#include <png.h>

#include <cstdio>
#include <memory>

namespace bench {

namespace {

// Owned by bareReadFile, so the buffers are released there even when a libpng error jumps out of
// readGray.
struct GrayImage {
    std::unique_ptr<unsigned char[]> pixels;
    std::unique_ptr<png_bytep[]> rows;
    int width = 0, height = 0;
};

// The generator's 8-bit RGBA file as one gray byte per pixel, the steps
// that file needs and no others: alpha dropped, default gray weights. What
// changes after setjmp lives in the caller's frame.
bool readGray(FILE* file, GrayImage& gray)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    png_set_strip_alpha(png);
    // PNG_ERROR_ACTION_NONE converts coloured pixels without a warning or error. A pixel with
    // equal channels keeps its value.
    png_set_rgb_to_gray_fixed(png, PNG_ERROR_ACTION_NONE, -1, -1);
    // Must follow the transformations: it applies them to the row layout, which is then one byte
    // per pixel instead of four. The buffer below is sized for that.
    png_read_update_info(png, info);
    gray.width = static_cast<int>(png_get_image_width(png, info));
    gray.height = static_cast<int>(png_get_image_height(png, info));
    const std::size_t width = static_cast<std::size_t>(gray.width);
    gray.pixels.reset(new unsigned char[width * static_cast<std::size_t>(gray.height)]);
    gray.rows.reset(new png_bytep[static_cast<std::size_t>(gray.height)]);
    // Consecutive rows of width bytes with no padding, the layout that bareScan expects.
    for (int row = 0; row < gray.height; ++row)
        gray.rows[row] = gray.pixels.get() + static_cast<std::size_t>(row) * width;
    png_read_image(png, gray.rows.get());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

bool libraryReadFile(const Fixture& fixture, std::string* output)
{
    std::string text;
    if (!QRReader().ReadQR(fixture.pngFile, text))
        return false;
    if (output)
        *output = text;
    return true;
}

bool bareReadFile(const Fixture& fixture, std::string* output)
{
    FILE* file = std::fopen(fixture.pngFile.c_str(), "rb");
    if (!file)
        return false;
    GrayImage gray;
    const bool read = readGray(file, gray);
    // Closed before the result is looked at, so the failure path does not leak the handle.
    std::fclose(file);
    std::string text;
    if (!read || !bareScan(gray.pixels.get(), gray.width, gray.height, text))
        return false;
    if (output)
        *output = text;
    return true;
}

} // namespace bench
