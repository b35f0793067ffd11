#include <brevane/PNGHelper.h>

#include "png/PngErrorReturn.h"

#include <cstdio>

namespace {

// What one file writing holds; released on every path when it goes out of
// scope. The file is closed by close() on the path that reports its result.
struct FileWrite {
    const unsigned char* pixels; // the caller's rows
    long pixelSize;              // bytes the caller's rows may take
    int width;                   // pixels
    int height;                  // pixels
    int colorType;
    int bitDepth;
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_size_t rowBytes = 0; // one row, once the header is set
    png_uint_32 rows = 0;    // image height, once the header is set

    FileWrite(const unsigned char* rowsIn, long size, int w, int h, int type, int depth)
        : pixels(rowsIn), pixelSize(size), width(w), height(h), colorType(type), bitDepth(depth)
    {
    }
    FileWrite(const FileWrite&) = delete;
    FileWrite& operator=(const FileWrite&) = delete;
    ~FileWrite()
    {
        destroyPng();
        if (file)
            std::fclose(file);
    }
    void destroyPng()
    {
        if (png)
            png_destroy_write_struct(&png, &info);
    }
    // Buffered bytes reach the disk only here; a file that lost them is not
    // a written file.
    bool close()
    {
        FILE* open = file;
        file = nullptr;
        return std::fclose(open) == 0;
    }
};

// The steps below are crossed by libpng's longjmp: they touch only the job.

void writeHeader(FileWrite* job)
{
    png_init_io(job->png, job->file);
    // Negative dimensions become huge unsigned ones, which libpng refuses.
    png_set_IHDR(job->png, job->info, static_cast<png_uint_32>(job->width),
                 static_cast<png_uint_32>(job->height), job->bitDepth, job->colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(job->png, job->info);
    job->rowBytes = png_get_rowbytes(job->png, job->info);
    job->rows = png_get_image_height(job->png, job->info);
}

void writeRows(FileWrite* job)
{
    for (png_uint_32 row = 0; row < job->rows; ++row)
        png_write_row(job->png, job->pixels + static_cast<png_size_t>(row) * job->rowBytes);
    png_write_end(job->png, nullptr);
}

// Whether the caller's rows hold the whole image.
bool rowsFit(const FileWrite& job)
{
    const unsigned long long needed = static_cast<unsigned long long>(job.rows) * job.rowBytes;
    return job.pixelSize >= 0 && needed <= static_cast<unsigned long long>(job.pixelSize);
}

// Writes the image to the open file; false leaves the file open.
bool writeImage(FileWrite& job)
{
    job.png = brevane::createPngWriteStruct();
    if (!job.png)
        return false;
    job.info = png_create_info_struct(job.png);
    return job.info && brevane::runPngStep(job.png, writeHeader, &job) && rowsFit(job) &&
           brevane::runPngStep(job.png, writeRows, &job);
}

} // namespace

bool PNGHelper::WritePNG(const char* filePath, const unsigned char* pixels,
                         long pixelSize, int width, int height, int colorType,
                         int bitDepth)
{
    if (!filePath || !pixels)
        return false;
    FileWrite job(pixels, pixelSize, width, height, colorType, bitDepth);
    job.file = std::fopen(filePath, "wb");
    if (!job.file)
        return false;
    const bool written = writeImage(job);
    job.destroyPng();
    const bool closed = job.close();
    return written && closed;
}
