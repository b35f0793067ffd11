/*
 * Decodes a PNG held in memory into one malloc'd block of 8-bit rows with no gaps. The signature
 * is taken from the stream first; readHeader then goes on from byte 8, requests the conversions
 * and leaves the output size in the job. Only then can the limits be checked, the block and the
 * row table be allocated and readRows run. DecodeJob carries the state between these steps and
 * frees it on each early return.
 */
#include <brevane/PNGHelper.h>

#include "ImageLimits.h"
#include "png/PngCallbacks.h"
#include "png/PngErrorReturn.h"
#include "png/SkipAncillaryChunks.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr unsigned int kSignatureBytes = 8;

// What one decoding holds; released on every path when it goes out of scope.
// The pixel block leaves it only when handed to the caller.
struct DecodeJob {
    pngReadDataStr stream;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0;  // pixels
    png_uint_32 height = 0; // pixels
    int bitDepth = 0;
    int colorType = 0;
    int interlace = 0;
    unsigned char* pixels = nullptr; // malloc
    png_bytep* rows = nullptr;       // malloc, one address per row

    explicit DecodeJob(const pngReadDataStr& source) : stream(source) {}
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;
    ~DecodeJob()
    {
        std::free(rows);
        std::free(pixels);
        if (png)
            png_destroy_read_struct(&png, &info, nullptr);
    }
};

// Called once before the conversions are requested, to choose them, and again after the update,
// when the fields describe the converted output.
void readHeaderFields(DecodeJob* job)
{
    png_get_IHDR(job->png, job->info, &job->width, &job->height, &job->bitDepth,
                 &job->colorType, &job->interlace, nullptr, nullptr);
}

// Every PNG becomes 8-bit RGB, or RGBA when it carries a tRNS chunk.
void requestRgbOutput(DecodeJob* job)
{
    png_structp png = job->png;
    if (job->colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (job->colorType & PNG_COLOR_MASK_ALPHA)
        png_set_strip_alpha(png);
    if (job->colorType == PNG_COLOR_TYPE_GRAY)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, job->info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (job->bitDepth == 16)
        png_set_strip_16(png);
    if (job->bitDepth < 8)
        png_set_packing(png);
    if (job->colorType == PNG_COLOR_TYPE_GRAY || job->colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (job->interlace != PNG_INTERLACE_NONE)
        png_set_interlace_handling(png);
}

// The steps below are crossed by libpng's longjmp: they touch only the job.

void readHeader(DecodeJob* job)
{
    png_set_read_fn(job->png, &job->stream, brevane::pngReadCallback);
    // GetRgbDataFromPngData has already taken the signature off the stream; without this call
    // libpng would look for it again and fail.
    png_set_sig_bytes(job->png, static_cast<int>(kSignatureBytes));
    brevane::skipAncillaryChunks(job->png);
    png_read_info(job->png, job->info);
    readHeaderFields(job);
    requestRgbOutput(job);
    // Applies the requested conversions to info; until then png_get_rowbytes would give the size
    // of the file's rows, not of the output.
    png_read_update_info(job->png, job->info);
    readHeaderFields(job);
}

void readRows(DecodeJob* job)
{
    png_read_image(job->png, job->rows);
}

} // namespace

bool PNGHelper::GetRgbDataFromPngData(const unsigned char* pngData, long pngSize,
                                      unsigned char** pixels, long& pixelSize,
                                      unsigned int& width, unsigned int& height)
{
    // A negative size would let the stream run past the caller's bytes.
    if (!pngData || pngSize < 0)
        return false;
    DecodeJob job(pngReadDataStr(pngData, brevane::streamLength(static_cast<unsigned long long>(pngSize))));
    unsigned char signature[kSignatureBytes] = {};
    job.stream.read(signature, kSignatureBytes);
    // A short input stops the stream early: 5 bytes leave offset at 5 and fail here, before the
    // zero-filled tail is compared.
    if (job.stream.offset != kSignatureBytes || png_sig_cmp(signature, 0, kSignatureBytes) != 0)
        return false;

    job.png = brevane::createPngReadStruct();
    if (!job.png)
        return false;
    job.info = png_create_info_struct(job.png);
    if (!job.info || !brevane::runPngStep(job.png, readHeader, &job) ||
        !brevane::withinPixelLimit(job.width, job.height))
        return false;

    const unsigned long long rowBytes = png_get_rowbytes(job.png, job.info);
    const unsigned long long rows = job.height;
    // Dividing keeps the product below from wrapping, and the zero test must come first to protect
    // the division.
    if (rows == 0 || rowBytes > brevane::kMaxBufferBytes / rows ||
        rows > SIZE_MAX / sizeof(png_bytep))
        return false;
    const unsigned long long blockBytes = rowBytes * rows;
    // Within kMaxBufferBytes, which fits size_t everywhere.
    job.pixels = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(blockBytes)));
    if (!job.pixels)
        return false;
    job.rows = static_cast<png_bytep*>(
        std::malloc(static_cast<std::size_t>(rows) * sizeof(png_bytep)));
    if (!job.rows)
        return false;
    // Rows lie back to back: 100 RGB pixels make 300-byte rows, so row 2 starts at byte 600.
    for (unsigned long long row = 0; row < rows; ++row)
        job.rows[row] = job.pixels + row * rowBytes;
    if (!brevane::runPngStep(job.png, readRows, &job))
        return false;

    // The outputs are set only from here on, so a failed call leaves them as they were.
    width = job.width;
    height = job.height;
    pixelSize = static_cast<long>(blockBytes);
    *pixels = job.pixels;
    // The caller now owns the block and must release it with free; a pointer left here would be
    // freed by the destructor too.
    job.pixels = nullptr;
    return true;
}
