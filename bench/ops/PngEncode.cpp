/*
 * Encodes the fixture's RGB pixels to PNG bytes in memory, through the library's helper and
 * through libpng directly. On the bare side libpng hands its output to a write callback piece by
 * piece, and the callback appends it to a growing malloc block. Disk access plays no part in
 * either time.
 */
#include "support/Operations.h"

#include <brevane/PNGHelper.h>

#include <png.h>

#include <cstdlib>
#include <cstring>

namespace bench {

namespace {

// The same value as libpng's PNG_COLOR_TYPE_RGB, which the bare side passes.
constexpr int kRgbColorType = 2;

// A malloc block that doubles when full, the usual home of PNG bytes made
// in memory.
struct GrowingBlock {
    // Null until the first write; realloc then acts as malloc.
    unsigned char* data = nullptr;
    std::size_t size = 0;     // bytes written
    std::size_t capacity = 0; // bytes allocated
};

void appendBytes(png_structp png, png_bytep src, png_size_t count)
{
    auto* block = static_cast<GrowingBlock*>(png_get_io_ptr(png));
    if (block->size + count > block->capacity) {
        std::size_t capacity = block->capacity ? block->capacity : 4096;
        // Doubling repeats until the new piece fits: with 4000 bytes stored in 4096, a piece of
        // 5000 needs 9000, so the capacity goes to 8192 and then 16384.
        while (capacity < block->size + count)
            capacity *= 2;
        // The result goes to a separate pointer because a failed realloc leaves the old block
        // allocated; block still holds it, and barePngEncode frees it.
        auto* grown = static_cast<unsigned char*>(std::realloc(block->data, capacity));
        if (!grown)
            png_error(png, "out of memory");
        block->data = grown;
        block->capacity = capacity;
    }
    std::memcpy(block->data + block->size, src, count);
    block->size += count;
}

// The bytes are already in memory. Passing null instead would select libpng's default flush, which
// takes the io pointer for a FILE.
void noFlush(png_structp) {}

bool encodeRgb(const unsigned char* pixels, int side, GrowingBlock& block)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Errors from libpng and from appendBytes both arrive here. The block is left to the caller,
    // since it lives outside this frame.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &block, appendBytes, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(side), static_cast<png_uint_32>(side), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int row = 0; row < side; ++row)
        png_write_row(png, pixels + static_cast<std::size_t>(row) * side * 3);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool libraryPngEncode(const Fixture& fixture, std::string* output)
{
    char* png = nullptr;
    long size = 0;
    const auto side = static_cast<unsigned>(fixture.side);
    if (!PNGHelper::GetPngDataFromPiexlData(fixture.rgb.data(), static_cast<long>(fixture.rgb.size()),
                                            side, side, kRgbColorType, 8, &png, size))
        return false;
    if (output)
        output->assign(png, static_cast<std::size_t>(size));
    std::free(png);
    return true;
}

bool barePngEncode(const Fixture& fixture, std::string* output)
{
    GrowingBlock block;
    const bool encoded = encodeRgb(fixture.rgb.data(), fixture.side, block);
    if (encoded && output)
        output->assign(reinterpret_cast<char*>(block.data), block.size);
    // Runs on success and failure alike, so a partly written block is released too.
    std::free(block.data);
    return encoded;
}

} // namespace bench
