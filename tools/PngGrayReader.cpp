#include "PngGrayReader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

// The oldest libpng interface this reader is written for.
constexpr char kPngInterfaceVersion[] = "1.6.22";

// Chunks that cannot change the pixels, skipped as they stream past so that
// a crafted length or a compression bomb in one of them costs nothing.
// tRNS and the colour chunks that the conversion to gray reads are kept.
const png_byte kIgnoredChunks[] = "tEXt\0zTXt\0iTXt\0tIME\0pHYs\0oFFs\0sCAL\0pCAL\0"
                                  "sPLT\0hIST\0eXIf\0bKGD\0sBIT\0";
constexpr int kIgnoredChunkCount = 13;

// One reading. libpng longjmps out of the steps below; they touch nothing
// but this struct, which lives in the caller's frame, outside the jump.
struct PngRead {
    const unsigned char* bytes = nullptr;
    std::size_t count = 0;
    std::size_t offset = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0;  // pixels
    png_uint_32 height = 0; // pixels
    png_size_t rowBytes = 0;
    png_bytepp rows = nullptr; // one slot per row, in the image's pixels
    char error[200] = {};      // libpng's message when it gave up

    PngRead() = default;
    PngRead(const PngRead&) = delete;
    PngRead& operator=(const PngRead&) = delete;
    ~PngRead()
    {
        if (png)
            png_destroy_read_struct(&png, &info, nullptr);
    }
};

void onError(png_structp png, png_const_charp message)
{
    auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::strncpy(read->error, message, sizeof read->error - 1);
    png_longjmp(png, 1);
}

// Warnings describe data the reader recovers from; the verdict is the error.
void onWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep into, png_size_t wanted)
{
    auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
    if (read->count - read->offset < wanted)
        png_error(png, "the file ends too early");
    std::memcpy(into, read->bytes + read->offset, wanted);
    read->offset += wanted;
}

// The same layout requests as the library's gray file reader.
void requestGray(png_structp png, png_infop info)
{
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_strip_alpha(png);
    if (colorType & PNG_COLOR_MASK_COLOR)
        png_set_rgb_to_gray_fixed(png, PNG_ERROR_ACTION_NONE, -1, -1);
    png_set_interlace_handling(png);
}

void readHeader(PngRead* read)
{
    png_set_read_fn(read->png, read, readFromMemory);
    png_set_keep_unknown_chunks(read->png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(read->png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks,
                                kIgnoredChunkCount);
    png_read_info(read->png, read->info);
    requestGray(read->png, read->info);
    png_read_update_info(read->png, read->info);
    read->width = png_get_image_width(read->png, read->info);
    read->height = png_get_image_height(read->png, read->info);
    read->rowBytes = png_get_rowbytes(read->png, read->info);
}

void readRows(PngRead* read)
{
    png_read_image(read->png, read->rows);
}

// The jump point lives in this frame for the whole step.
bool runStep(PngRead* read, void (*step)(PngRead*))
{
    if (setjmp(png_jmpbuf(read->png)))
        return false;
    step(read);
    return true;
}

ReadProblem damaged(const PngRead& read)
{
    return std::string("damaged PNG image: ") + (read.error[0] ? read.error : "unreadable");
}

} // namespace

bool hasPngSignature(const unsigned char* bytes, std::size_t count)
{
    return count >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

ReadProblem readPngGray(const unsigned char* bytes, std::size_t count, const ImageLimits& limits,
                        GrayImage& image)
{
    PngRead read;
    read.bytes = bytes;
    read.count = count;
    read.png = png_create_read_struct(kPngInterfaceVersion, &read, onError, onWarning);
    if (!read.png || !(read.info = png_create_info_struct(read.png)))
        return "out of memory";
    if (!runStep(&read, readHeader))
        return damaged(read);
    const ReadProblem tooLarge = tooManyPixels(read.width, read.height, limits);
    if (!tooLarge.empty())
        return tooLarge;
    if (read.rowBytes != read.width)
        return "unsupported PNG layout";

    image.width = read.width;
    image.height = read.height;
    image.pixels.reset(new unsigned char[static_cast<std::size_t>(read.width) * read.height]);
    std::vector<png_bytep> rows(read.height);
    for (png_uint_32 row = 0; row < read.height; ++row)
        rows[row] = image.pixels.get() + static_cast<std::size_t>(row) * read.width;
    read.rows = rows.data();
    if (!runStep(&read, readRows))
        return damaged(read);
    return {};
}
