#include <brevane/PNGHelper.h>

#include "ImageLimits.h"
#include "png/PngCallbacks.h"
#include "png/PngErrorReturn.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned long long kSignatureBytes = 8;
constexpr unsigned long long kIhdrChunkBytes = 25;
constexpr unsigned long long kIendChunkBytes = 12;
constexpr unsigned long long kChunkOverheadBytes = 12; // length, type, CRC
constexpr unsigned long long kZlibWrapperBytes = 6;    // header and Adler-32

unsigned long long ceilDiv(unsigned long long n, unsigned long long d)
{
    return (n + d - 1) / d;
}

// Most bytes libpng can make of these rows, so that one block sized before
// encoding always holds the PNG. Deflate's bound is zlib's conservative one
// for non-default parameters: libpng may shrink the window for small images.
// IDAT chunks are cut at libpng's zbuf size. Above kMaxBufferBytes the exact
// value does not matter: any result there is refused.
unsigned long long worstCasePngBytes(unsigned long long rowBytes, unsigned long long height)
{
    // One filter byte per row.
    if (height != 0 && rowBytes + 1 > brevane::kMaxBufferBytes / height)
        return brevane::kMaxBufferBytes + 1;
    const unsigned long long filtered = height * (rowBytes + 1);
    const unsigned long long deflated =
        filtered + ceilDiv(filtered, 8) + ceilDiv(filtered, 64) + 5 + kZlibWrapperBytes;
    const unsigned long long idatChunks = ceilDiv(deflated, PNG_ZBUF_SIZE);
    return kSignatureBytes + kIhdrChunkBytes + kIendChunkBytes + deflated +
           idatChunks * kChunkOverheadBytes;
}

// Whether the caller's buffer holds all rows; a division keeps the product
// from wrapping.
bool rowsFit(unsigned long long rowBytes, unsigned long long rows, long pixelSize)
{
    if (pixelSize < 0)
        return false;
    return rows == 0 || rowBytes <= static_cast<unsigned long long>(pixelSize) / rows;
}

// The output block in bytes: pixelSize, or the bound where that is larger.
// Room past the bound is never used, so capping a larger pixelSize at
// kMaxBufferBytes (which the bound stays within) loses nothing.
unsigned long long outputCapacity(long pixelSize, unsigned long long bound)
{
    const unsigned long long asked = static_cast<unsigned long long>(pixelSize);
    if (asked < bound)
        return bound;
    return asked < brevane::kMaxBufferBytes ? asked : brevane::kMaxBufferBytes;
}

// What one encoding holds; released on every path when it goes out of scope.
struct EncodeJob {
    const unsigned char* pixels; // the caller's rows
    unsigned int width;          // pixels
    unsigned int height;         // pixels
    int colorType;
    int bitDepth;
    png_structp png = nullptr;
    png_infop info = nullptr;
    unsigned char* block = nullptr; // the output block, malloc
    pngWriteDataStr stream{nullptr, 0};

    EncodeJob(const unsigned char* rows, unsigned int w, unsigned int h, int type, int depth)
        : pixels(rows), width(w), height(h), colorType(type), bitDepth(depth)
    {
    }
    EncodeJob(const EncodeJob&) = delete;
    EncodeJob& operator=(const EncodeJob&) = delete;
    ~EncodeJob()
    {
        destroyPng();
        std::free(block);
    }
    void destroyPng()
    {
        if (png)
            png_destroy_write_struct(&png, &info);
    }
};

// The steps below are crossed by libpng's longjmp: they touch only the job.

void setHeader(EncodeJob* job)
{
    png_set_write_fn(job->png, &job->stream, brevane::pngWriteCallback,
                     brevane::pngFlushCallback);
    png_set_IHDR(job->png, job->info, job->width, job->height, job->bitDepth, job->colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
}

void writeImage(EncodeJob* job)
{
    png_write_info(job->png, job->info);
    const png_size_t rowBytes = png_get_rowbytes(job->png, job->info);
    const png_uint_32 rows = png_get_image_height(job->png, job->info);
    for (png_uint_32 row = 0; row < rows; ++row)
        png_write_row(job->png, job->pixels + static_cast<png_size_t>(row) * rowBytes);
    png_write_end(job->png, job->info);
}

} // namespace

bool PNGHelper::GetPngDataFromPiexlData(const unsigned char* pixels, long pixelSize,
                                        unsigned int width, unsigned int height,
                                        int colorType, int bitDepth, char** pngData,
                                        long& pngSize)
{
    if (!pixels)
        return false;
    EncodeJob job(pixels, width, height, colorType, bitDepth);
    job.png = brevane::createPngWriteStruct();
    if (!job.png)
        return false;
    job.info = png_create_info_struct(job.png);
    if (!job.info || !brevane::runPngStep(job.png, setHeader, &job))
        return false;

    // libpng knows the row size once the header is set.
    const unsigned long long rowBytes = png_get_rowbytes(job.png, job.info);
    const unsigned long long rows = png_get_image_height(job.png, job.info);
    if (!rowsFit(rowBytes, rows, pixelSize))
        return false;
    const unsigned long long bound = worstCasePngBytes(rowBytes, rows);
    if (bound > brevane::kMaxBufferBytes)
        return false;
    const unsigned long long capacity = outputCapacity(pixelSize, bound);
    // Within kMaxBufferBytes, which fits size_t everywhere.
    job.block = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(capacity)));
    if (!job.block)
        return false;
    job.stream = pngWriteDataStr(job.block, static_cast<unsigned int>(capacity));
    if (!brevane::runPngStep(job.png, writeImage, &job))
        return false;
    job.destroyPng();

    const unsigned int written = job.stream.get_size();
    pngSize = static_cast<long>(written);
    *pngData = static_cast<char*>(std::malloc(written));
    if (!*pngData)
        return false;
    std::memcpy(*pngData, job.block, written);
    return true;
}
