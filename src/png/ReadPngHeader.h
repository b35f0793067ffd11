// The header part of every PNG read that hands out 8-bit gray or RGB pixels,
// from a file or from memory, so that both give the same pixels.
#ifndef BREVANE_READ_PNG_HEADER_H
#define BREVANE_READ_PNG_HEADER_H

#include <png.h>

namespace brevane {

// The image as libpng will hand it out once the layout is set.
struct DecodedLayout {
    png_uint_32 width = 0;       // pixels
    png_uint_32 height = 0;      // pixels
    png_size_t fileRowBytes = 0; // one row as stored in the file
    png_size_t rowBytes = 0;     // one row as libpng will hand it out
    bool interlaced = false;
};

// Reads everything up to the image data, skipping the ancillary chunks that
// cannot change the pixels, and asks for 8-bit samples of 1 (gray) or 3
// (RGB) bytes per pixel whatever the file holds. Alpha, also the alpha that
// a palette's tRNS chunk would become, is dropped, not blended: a
// transparent pixel keeps its colour. Call once the source is set, inside a
// guarded step: libpng may raise an error here.
void readPngHeader(png_structp png, png_infop info, bool gray, DecodedLayout* layout);

} // namespace brevane

#endif
