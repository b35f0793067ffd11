/*
 * Connects libpng's I/O to the memory streams. The streams shorten a request without reporting it,
 * so the read and write callbacks compare how far the offset moved with the count asked for and
 * raise an error on a difference.
 */
#include "png/PngCallbacks.h"

#include <brevane/PNGHelper.h>

#include <climits>

// png_error longjmps out of these frames: they hold no object with a
// destructor.

namespace brevane {

void pngReadCallback(png_structp png, png_bytep dst, png_size_t count)
{
    // The streams count in unsigned int, so a larger count would be cut by the cast below.
    if (count > UINT_MAX)
        png_error(png, "read request larger than a memory stream");
    auto* stream = static_cast<pngReadDataStr*>(png_get_io_ptr(png));
    const unsigned int before = stream->offset;
    stream->read(dst, static_cast<unsigned int>(count));
    if (stream->offset - before != count)
        png_error(png, "PNG data ends early");
}

void pngWriteCallback(png_structp png, png_bytep src, png_size_t count)
{
    if (count > UINT_MAX)
        png_error(png, "write request larger than a memory stream");
    auto* stream = static_cast<pngWriteDataStr*>(png_get_io_ptr(png));
    const unsigned int before = stream->offset;
    stream->write(src, static_cast<unsigned int>(count));
    if (stream->offset - before != count)
        png_error(png, "PNG data does not fit its memory block");
}

void pngFlushCallback(png_structp)
{
}

} // namespace brevane
