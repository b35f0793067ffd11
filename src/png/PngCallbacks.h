// libpng I/O callbacks over the memory streams. The I/O pointer registered
// with png_set_read_fn / png_set_write_fn is the address of the stream.
//
// A short read or a dropped write raises a libpng error, so the operation
// ends through its jump point instead of going on with missing bytes.
#ifndef BREVANE_PNG_CALLBACKS_H
#define BREVANE_PNG_CALLBACKS_H

#include <png.h>

#include <climits>

namespace brevane {

// The length of a stream over count bytes: a stream counts in 32 bits, and
// what lies past that is out of its reach anyway.
inline unsigned int streamLength(unsigned long long count)
{
    return count > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(count);
}

// I/O pointer: a pngReadDataStr.
void pngReadCallback(png_structp png, png_bytep dst, png_size_t count);
// I/O pointer: a pngWriteDataStr.
void pngWriteCallback(png_structp png, png_bytep src, png_size_t count);
// Memory needs no flushing.
void pngFlushCallback(png_structp png);

} // namespace brevane

#endif
