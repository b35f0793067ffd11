// PNG bytes in memory to 8-bit gray, the conversion GetData makes of a file,
// for the tool, which checks the size against its own limits between the
// header and the pixels and wants libpng's reason in its own words, not
// printed.
#ifndef BREVANE_READ_PNG_GRAY_H
#define BREVANE_READ_PNG_GRAY_H

#include "png/ReadPngHeader.h"

#include <brevane/PNGHelper.h>

#include <png.h>

#include <cstddef>

namespace brevane {

// One reading; releases what libpng holds when it goes out of scope. The
// bytes must outlive it.
struct PngGrayRead {
    PngGrayRead(const unsigned char* bytes, std::size_t count);
    PngGrayRead(const PngGrayRead&) = delete;
    PngGrayRead& operator=(const PngGrayRead&) = delete;
    ~PngGrayRead();

    pngReadDataStr stream;
    png_structp png = nullptr;
    png_infop info = nullptr;
    DecodedLayout layout;       // once the header is read
    char problem[200] = {};     // libpng's reason for giving up, if it gave one
};

// Makes libpng's structures: false when memory runs out.
bool startPngGrayRead(PngGrayRead& read);

// Reads up to the image data (no pixel memory taken): false when the bytes
// are not a PNG or its header is damaged or cut off.
bool readPngGrayHeader(PngGrayRead& read);

// Decodes into image, layout.height rows of layout.rowBytes bytes with no
// gap: true when every pixel came. false when the image data is damaged or
// cut off; the image then holds only part of the pixels and is to be dropped.
// Throws std::bad_alloc when the row table cannot be allocated.
bool readPngGrayPixels(PngGrayRead& read, unsigned char* image);

} // namespace brevane

#endif
