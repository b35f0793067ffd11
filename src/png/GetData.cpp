#include <brevane/PNGHelper.h>

#include "ImageLimits.h"
#include "png/PngErrorReturn.h"
#include "png/ReadPngFile.h"
#include "png/ReadPngHeader.h"
#include "png/ReadPngRows.h"
#include "png/UndecodedPixels.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned long long kGrayBytes = 1;
constexpr unsigned long long kRgbBytes = 3;

// One file being read. readPngFile owns it; the step that libpng can
// longjmp out of changes it only through a pointer, so the release sees the
// handles as they were at the jump.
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
    brevane::DecodedLayout layout;
};

// libpng may longjmp out of here.
void readHeader(PngFileRead* read)
{
    png_init_io(read->png, read->file);
    brevane::readPngHeader(read->png, read->info, read->gray, &read->layout);
}

} // namespace

bool brevane::readPngFile(const char* filePath, int* width, int* height, void** pixels,
                          long* pixelSize, bool gray, UndecodedRows undecoded)
{
    if (!filePath)
        return false;
    PngFileRead read(gray);
    read.file = std::fopen(filePath, "rb");
    if (!read.file)
        return false;
    read.png = brevane::createPngReadStruct();
    if (!read.png)
        return false;
    read.info = png_create_info_struct(read.png);
    const brevane::DecodedLayout& layout = read.layout;
    if (!read.info || !brevane::runPngStep(read.png, readHeader, &read) ||
        !brevane::withinPixelLimit(layout.width, layout.height))
        return false;

    const unsigned pixelBytes = static_cast<unsigned>(gray ? kGrayBytes : kRgbBytes);
    const unsigned long long stride = static_cast<unsigned long long>(layout.width) * pixelBytes;
    // Never let libpng write a row longer than its slot.
    if (layout.rowBytes != stride)
        return false;
    // Colour mode sizes the buffer by the file's own rows where those are
    // longer (16-bit and RGBA files), a size callers rely on; the slots stay
    // stride bytes apart and the tail stays zero.
    const unsigned long long rowBytes =
        gray || layout.fileRowBytes < stride ? stride : layout.fileRowBytes;
    const unsigned long long bufferBytes = rowBytes * layout.height;
    if (bufferBytes > brevane::kMaxBufferBytes)
        return false;
    const unsigned long long slotBytes = stride * layout.height;

    *width = static_cast<int>(layout.width);
    *height = static_cast<int>(layout.height);
    *pixelSize = static_cast<long>(bufferBytes);
    // Not cleared: each pixel is written once, by libpng or, where a broken
    // file left it unwritten, by the zero fill below.
    auto* buffer = new unsigned char[bufferBytes];
    *pixels = buffer;
    // Both sizes are within kMaxBufferBytes, which fits size_t everywhere.
    std::memset(buffer + slotBytes, 0, static_cast<std::size_t>(bufferBytes - slotBytes));
    brevane::ReadProgress progress{};
    if (brevane::readPngRows(read.png, layout, buffer, &progress))
        return true;

    if (undecoded == UndecodedRows::DropIfAllRows && !brevane::anyPixelWritten(progress)) {
        delete[] buffer;
        *pixels = nullptr;
    } else {
        brevane::zeroUnwrittenPixels(buffer, layout.width, layout.height, pixelBytes, progress);
    }
    return false;
}

bool PNGHelper::GetData(const char* filePath, int* width, int* height, void** pixels,
                        long* pixelSize, bool gray)
{
    return brevane::readPngFile(filePath, width, height, pixels, pixelSize, gray,
                                brevane::UndecodedRows::Zero);
}
