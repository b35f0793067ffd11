#include <brevane/PNGHelper.h>

#include "ImageLimits.h"
#include "png/PngErrorReturn.h"
#include "png/ReadPngFile.h"
#include "png/UndecodedPixels.h"
#include "png/SkipAncillaryChunks.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr unsigned long long kGrayBytes = 1;
constexpr unsigned long long kRgbBytes = 3;

// One file being read. GetData owns it; the steps that libpng can longjmp
// out of change it only through a pointer, so the release sees the handles
// as they were at the jump.
struct PngFileRead {
    explicit PngFileRead(bool grayOut) : gray(grayOut) {}
    PngFileRead(const PngFileRead&) = delete;
    PngFileRead& operator=(const PngFileRead&) = delete;
    ~PngFileRead()
    {
        if (png)
            png_destroy_read_struct(&png, &info, nullptr);
        if (file)
            std::fclose(file);
    }

    const bool gray; // 1 byte per pixel, else 3
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0;       // pixels
    png_uint_32 height = 0;      // pixels
    png_size_t fileRowBytes = 0; // one row as stored in the file
    png_size_t outRowBytes = 0;  // one row as libpng will hand it out
    bool interlaced = false;
    png_bytepp rows = nullptr;   // slot of each row, the caller's buffer
};

// Asks libpng for 8-bit samples of 1 (gray) or 3 (RGB) bytes per pixel
// whatever the file holds. Alpha, also the alpha that a palette's tRNS chunk
// would become, is dropped, not blended: a transparent pixel keeps its colour.
void requestLayout(png_structp png, png_infop info, bool gray)
{
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool hasColor = (colorType & PNG_COLOR_MASK_COLOR) != 0;
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 ||
                          png_get_valid(png, info, PNG_INFO_tRNS) != 0;

    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (hasAlpha)
        png_set_strip_alpha(png);
    if (gray && hasColor)
        png_set_rgb_to_gray_fixed(png, PNG_ERROR_ACTION_NONE, -1, -1);
    if (!gray && !hasColor)
        png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
}

// Reads everything up to the image data. libpng may longjmp out of here.
void readHeader(PngFileRead* read)
{
    png_init_io(read->png, read->file);
    brevane::skipAncillaryChunks(read->png);
    png_read_info(read->png, read->info);
    read->fileRowBytes = png_get_rowbytes(read->png, read->info);
    requestLayout(read->png, read->info, read->gray);
    png_read_update_info(read->png, read->info);
    read->width = png_get_image_width(read->png, read->info);
    read->height = png_get_image_height(read->png, read->info);
    read->outRowBytes = png_get_rowbytes(read->png, read->info);
    read->interlaced = png_get_interlace_type(read->png, read->info) != PNG_INTERLACE_NONE;
}

// Decodes every row into its slot. libpng may longjmp out of here.
void readRows(PngFileRead* read)
{
    png_read_image(read->png, read->rows);
}

brevane::ReadProgress progressOf(const PngFileRead& read)
{
    return {read.interlaced, png_get_current_pass_number(read.png),
            png_get_current_row_number(read.png)};
}

} // namespace

bool brevane::readPngFile(const char* filePath, int* width, int* height, void** pixels,
                          long* pixelSize, bool gray, UndecodedRows undecoded)
{
    PngFileRead read(gray);
    read.file = std::fopen(filePath, "rb");
    if (!read.file)
        return false;
    read.png = brevane::createPngReadStruct();
    if (!read.png)
        return false;
    read.info = png_create_info_struct(read.png);
    if (!read.info || !brevane::runPngStep(read.png, readHeader, &read) ||
        !brevane::withinPixelLimit(read.width, read.height))
        return false;

    const unsigned long long stride = read.width * (gray ? kGrayBytes : kRgbBytes);
    // Never let libpng write a row longer than its slot.
    if (read.outRowBytes != stride)
        return false;
    // Colour mode sizes the buffer by the file's own rows where those are
    // longer (16-bit and RGBA files), a size callers rely on; the slots stay
    // stride bytes apart and the tail stays zero.
    const unsigned long long rowBytes =
        gray || read.fileRowBytes < stride ? stride : read.fileRowBytes;
    const unsigned long long bufferBytes = rowBytes * read.height;
    if (bufferBytes > brevane::kMaxBufferBytes)
        return false;
    const unsigned long long slotBytes = stride * read.height;

    *width = static_cast<int>(read.width);
    *height = static_cast<int>(read.height);
    *pixelSize = static_cast<long>(bufferBytes);
    // Not cleared: each pixel is written once, by libpng or, where a broken
    // file left it unwritten, by the zero fill below.
    auto* buffer = new unsigned char[bufferBytes];
    *pixels = buffer;
    std::memset(buffer + slotBytes, 0, bufferBytes - slotBytes);
    const std::unique_ptr<png_bytep[]> rows(new png_bytep[read.height]);
    for (png_uint_32 row = 0; row < read.height; ++row)
        rows[row] = buffer + row * stride;
    read.rows = rows.get();
    if (brevane::runPngStep(read.png, readRows, &read))
        return true;

    const brevane::ReadProgress progress = progressOf(read);
    if (undecoded == UndecodedRows::DropIfAllRows && !brevane::anyPixelWritten(progress)) {
        delete[] buffer;
        *pixels = nullptr;
    } else {
        brevane::zeroUnwrittenPixels(buffer, read.width, read.height,
                                     static_cast<unsigned>(gray ? kGrayBytes : kRgbBytes),
                                     progress);
    }
    return false;
}

bool PNGHelper::GetData(const char* filePath, int* width, int* height, void** pixels,
                        long* pixelSize, bool gray)
{
    return brevane::readPngFile(filePath, width, height, pixels, pixelSize, gray,
                                brevane::UndecodedRows::Zero);
}
