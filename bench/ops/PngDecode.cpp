/*
 * Decodes the fixture's in-memory RGB PNG to raw pixels, through the library's helper and through
 * libpng directly. On the bare side a read callback feeds libpng from the byte vector, and the
 * rows land in one contiguous block. That block can then be compared byte for byte with the
 * library's.
 */
#include "support/Operations.h"

#include <brevane/PNGHelper.h>

#include <png.h>

#include <cstdlib>
#include <cstring>

namespace bench {

namespace {

// The cursor that the read callback moves through the PNG bytes; it does not own them.
struct ReadPosition {
    const unsigned char* data;
    std::size_t left; // bytes not read yet
};

void takeBytes(png_structp png, png_bytep dst, png_size_t count)
{
    auto* position = static_cast<ReadPosition*>(png_get_io_ptr(png));
    // png_error does not return but jumps to the setjmp in decodeRgb, so the copy below never runs
    // past the end of the data.
    if (count > position->left)
        png_error(png, "PNG data ends early");
    std::memcpy(dst, position->data, count);
    position->data += count;
    position->left -= count;
}

// Owned by barePngDecode, which frees both blocks whether or not decoding succeeded.
struct RgbImage {
    unsigned char* pixels = nullptr; // malloc
    png_bytep* rows = nullptr;       // malloc
    std::size_t size = 0;            // bytes
};

// The fixture is an 8-bit RGB PNG: libpng's rows are the pixels as they are.
// What changes after setjmp lives in the caller's frame.
bool decodeRgb(const std::vector<unsigned char>& bytes, RgbImage& image)
{
    ReadPosition position{bytes.data(), bytes.size()};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // From here on libpng gets its input from takeBytes, with position as the io pointer; position
    // must stay alive until the last read.
    png_set_read_fn(png, &position, takeBytes);
    png_read_info(png, info);
    png_read_update_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    const std::size_t height = png_get_image_height(png, info);
    // For a 168-pixel side: 504 bytes per row, 84672 in all.
    image.size = rowBytes * height;
    image.pixels = static_cast<unsigned char*>(std::malloc(image.size));
    image.rows = static_cast<png_bytep*>(std::malloc(height * sizeof(png_bytep)));
    // libpng writes through row pointers; aiming them at consecutive parts of one block leaves the
    // image without gaps.
    for (std::size_t row = 0; row < height; ++row)
        image.rows[row] = image.pixels + row * rowBytes;
    png_read_image(png, image.rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

bool libraryPngDecode(const Fixture& fixture, std::string* output)
{
    unsigned char* pixels = nullptr;
    long size = 0;
    unsigned width = 0, height = 0;
    if (!PNGHelper::GetRgbDataFromPngData(fixture.pngBytes.data(),
                                          static_cast<long>(fixture.pngBytes.size()), &pixels, size,
                                          width, height))
        return false;
    if (output)
        output->assign(reinterpret_cast<char*>(pixels), static_cast<std::size_t>(size));
    std::free(pixels);
    return true;
}

bool barePngDecode(const Fixture& fixture, std::string* output)
{
    RgbImage image;
    const bool decoded = decodeRgb(fixture.pngBytes, image);
    if (decoded && output)
        output->assign(reinterpret_cast<char*>(image.pixels), image.size);
    // The row table only points into pixels, so the two blocks are freed separately. After an
    // early failure both are still null, which free accepts.
    std::free(image.rows);
    std::free(image.pixels);
    return decoded;
}

} // namespace bench
