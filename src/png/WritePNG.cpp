#include <brevane/PNGHelper.h>

#include "png/PngErrorReturn.h"

#include <cstdio>
#include <csetjmp>

namespace {

// Writes the image to an open stream. Touched by longjmp: creates its own
// libpng structures, destroys them on every path, changes no local after
// setjmp that it reads after the jump.
bool writePngStream(FILE* file, const unsigned char* pixels, long pixelSize,
                    int width, int height, int colorType, int bitDepth)
{
    png_structp png = brevane::createPngWriteStruct();
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }

    png_init_io(png, file);
    // Negative dimensions become huge unsigned ones, which libpng refuses.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width),
                 static_cast<png_uint_32>(height), bitDepth, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);

    const png_size_t rowBytes = png_get_rowbytes(png, info);
    const unsigned long long needed =
        static_cast<unsigned long long>(png_get_image_height(png, info)) * rowBytes;
    if (pixelSize < 0 || needed > static_cast<unsigned long long>(pixelSize)) {
        png_destroy_write_struct(&png, &info);
        return false;
    }

    const png_uint_32 rows = png_get_image_height(png, info);
    for (png_uint_32 row = 0; row < rows; ++row)
        png_write_row(png, pixels + static_cast<png_size_t>(row) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool PNGHelper::WritePNG(const char* filePath, const unsigned char* pixels,
                         long pixelSize, int width, int height, int colorType,
                         int bitDepth)
{
    FILE* file = std::fopen(filePath, "wb");
    if (!file)
        return false;
    const bool written =
        writePngStream(file, pixels, pixelSize, width, height, colorType, bitDepth);
    // Buffered bytes reach the disk only here; a file that lost them is not
    // a written file.
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
