#include "png/ReadPngGray.h"

#include "png/PngCallbacks.h"
#include "png/PngErrorReturn.h"
#include "png/ReadPngRows.h"

#include <cstring>

namespace brevane {

namespace {

// Anything past what the stream can count is out of its reach anyway.
void keepError(png_structp png, png_const_charp message)
{
    auto* read = static_cast<PngGrayRead*>(png_get_error_ptr(png));
    std::strncpy(read->problem, message, sizeof read->problem - 1);
    png_longjmp(png, 1);
}

// Warnings describe data libpng recovers from; the verdict is the error.
void ignoreWarning(png_structp, png_const_charp) {}

// libpng may longjmp out of here.
void readHeader(PngGrayRead* read)
{
    png_set_read_fn(read->png, &read->stream, pngReadCallback);
    readPngHeader(read->png, read->info, true, &read->layout);
}

} // namespace

PngGrayRead::PngGrayRead(const unsigned char* bytes, std::size_t count)
    : stream(bytes, brevane::streamLength(count))
{
}

PngGrayRead::~PngGrayRead()
{
    if (png)
        png_destroy_read_struct(&png, &info, nullptr);
}

bool startPngGrayRead(PngGrayRead& read)
{
    read.png = createPngReadStruct(&read, keepError, ignoreWarning);
    if (!read.png)
        return false;
    read.info = png_create_info_struct(read.png);
    return read.info != nullptr;
}

bool readPngGrayHeader(PngGrayRead& read)
{
    return runPngStep(read.png, readHeader, &read);
}

bool readPngGrayPixels(PngGrayRead& read, unsigned char* image)
{
    ReadProgress stopped{};
    return readPngRows(read.png, read.layout, image, &stopped);
}

} // namespace brevane
