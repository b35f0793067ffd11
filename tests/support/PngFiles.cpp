/*
 * Reads and writes PNG files through libpng for the tests, keeping samples in the file's own
 * layout except in decodeRgba, which converts to RGBA. The raw functions open the file and leave
 * the libpng work to readRawRows and writeRaw, where an error jumps back to setjmp and becomes a
 * false result. The variants that take or return bytes go through a file in a temporary directory.
 */
#include "support/PngFiles.h"

#include "support/PngBytes.h"
#include "support/TempDir.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace brevane_test {

namespace {

// Frames crossed by libpng's longjmp hold only trivially destructible locals.
bool readRawRows(FILE* file, PngHeader* header, std::vector<unsigned char>* rows)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // png may be null here or not; the destroy call accepts both.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // libpng's default error handler jumps back here, so any failure below frees both structs and
    // returns false. The vector belongs to the caller and is reached by pointer, so the jump skips
    // no destructor of it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    header->bitDepth = png_get_bit_depth(png, info);
    header->colorType = png_get_color_type(png, info);
    header->interlace = png_get_interlace_type(png, info);
    // Each Adam7 pass reads every row again, filling in its own pixels.
    const int passes = png_set_interlace_handling(png);
    // Comes after the interlace request and before the row size is asked, so that the size
    // describes the rows as they will be delivered.
    png_read_update_info(png, info);
    const png_size_t rowBytes = png_get_rowbytes(png, info);
    // No transform is requested, so samples stay packed: a 1-bit gray row 10 pixels wide takes 2
    // bytes.
    rows->assign(rowBytes * header->height, 0);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < header->height; ++y)
            png_read_row(png, rows->data() + y * rowBytes, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool writeRaw(FILE* file, const PngHeader* header, const std::vector<unsigned char>* rows,
              const std::vector<unsigned char>* palette, const std::vector<unsigned char>* trns)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Errors from any later libpng call land here, including failed writes to the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, header->width, header->height, header->bitDepth, header->colorType,
                 header->interlace, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (!palette->empty()) {
        png_color entries[256];
        // The palette is a run of RGB triples, so 6 bytes make 2 entries; it must hold no more
        // than the 256 that entries has room for.
        const int count = static_cast<int>(palette->size() / 3);
        for (int i = 0; i < count; ++i)
            entries[i] = {(*palette)[3 * i], (*palette)[3 * i + 1], (*palette)[3 * i + 2]};
        png_set_PLTE(png, info, entries, count);
    }
    if (!trns->empty()) {
        // trns has the layout of the chunk's data: one alpha byte per entry for a palette image,
        // otherwise one transparent colour in 16-bit big-endian samples. Gray needs 2 bytes and
        // RGB 6; the bytes 1, 44 give 300.
        if (header->colorType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, trns->data(), static_cast<int>(trns->size()), nullptr);
        } else {
            png_color_16 key{};
            const unsigned char* t = trns->data();
            if (header->colorType == PNG_COLOR_TYPE_GRAY) {
                key.gray = static_cast<png_uint_16>((t[0] << 8) | t[1]);
            } else {
                key.red = static_cast<png_uint_16>((t[0] << 8) | t[1]);
                key.green = static_cast<png_uint_16>((t[2] << 8) | t[3]);
                key.blue = static_cast<png_uint_16>((t[4] << 8) | t[5]);
            }
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    png_write_info(png, info);
    const png_size_t rowBytes = png_get_rowbytes(png, info);
    const int passes = png_set_interlace_handling(png);
    // rows must hold rowBytes * height bytes. Every pass is handed all the full rows, and libpng
    // picks out the pixels that belong to that pass.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < header->height; ++y)
            png_write_row(png, rows->data() + y * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool readPngHeader(const std::string& path, PngHeader& header)
{
    const std::vector<unsigned char> bytes = readFileBytes(path);
    static const unsigned char kIhdr[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // The size test comes first because the reads below go up to offset 28; 33 bytes are the
    // signature and a whole IHDR chunk. The CRC is not checked, so a header with a wrong one is
    // still read.
    if (bytes.size() < 33 || png_sig_cmp(bytes.data(), 0, 8) != 0 ||
        std::memcmp(bytes.data() + 8, kIhdr, sizeof kIhdr) != 0)
        return false;
    // Width sits at 16, after the 8-byte signature, the length and the type. Offsets 26 and 27,
    // compression and filter, are skipped.
    header.width = bigEndian32(&bytes[16]);
    header.height = bigEndian32(&bytes[20]);
    header.bitDepth = bytes[24];
    header.colorType = bytes[25];
    header.interlace = bytes[28];
    return true;
}

bool decodeRgba(const std::string& path, PngHeader& header, std::vector<unsigned char>& rgba)
{
    if (!readPngHeader(path, header))
        return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Set before the size is computed, because PNG_IMAGE_SIZE depends on the format: a 10 by 3
    // image needs 120 bytes as RGBA.
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    const bool ok = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

bool decodeRawRows(const std::string& path, PngHeader& header, std::vector<unsigned char>& rows)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    // A libpng error comes back as false rather than jumping past this frame, so the file is
    // closed either way. After a failure, header and rows may be partly filled.
    const bool ok = readRawRows(file, &header, &rows);
    std::fclose(file);
    return ok;
}

bool writeRawPng(const std::string& path, const PngHeader& header,
                 const std::vector<unsigned char>& rows,
                 const std::vector<unsigned char>& paletteRgb,
                 const std::vector<unsigned char>& trns)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = writeRaw(file, &header, &rows, &paletteRgb, &trns);
    // fclose stands first so that it runs even when writing failed; its result counts too, since
    // buffered bytes may fail to reach the file only then.
    return std::fclose(file) == 0 && ok;
}

bool decodeRawRowsOf(const std::vector<unsigned char>& png, PngHeader& header,
                     std::vector<unsigned char>& rows)
{
    TempDir dir;
    const std::string path = dir.file("image.png");
    writeFileBytes(path, png);
    return decodeRawRows(path, header, rows);
}

std::vector<unsigned char> pngBytesOf(const PngHeader& header,
                                      const std::vector<unsigned char>& rows,
                                      const std::vector<unsigned char>& paletteRgb,
                                      const std::vector<unsigned char>& trns)
{
    TempDir dir;
    const std::string path = dir.file("image.png");
    // A failed write gives an empty vector, which no written PNG can be.
    if (!writeRawPng(path, header, rows, paletteRgb, trns))
        return {};
    return readFileBytes(path);
}

bool writeGrayPng(const std::string& path, const GrayImage& image)
{
    PngHeader header;
    header.width = static_cast<unsigned int>(image.width);
    header.height = static_cast<unsigned int>(image.height);
    header.bitDepth = 8;
    header.colorType = PNG_COLOR_TYPE_GRAY;
    // At 8-bit gray a row is exactly width bytes, so the pixels serve as raw rows without padding;
    // there must be width * height of them.
    return writeRawPng(path, header, image.pixels);
}

} // namespace brevane_test
