// The image data part of every PNG read that hands out 8-bit gray or RGB
// pixels, from a file or from memory.
#ifndef BREVANE_READ_PNG_ROWS_H
#define BREVANE_READ_PNG_ROWS_H

#include "png/ReadPngHeader.h"
#include "png/UndecodedPixels.h"

#include <png.h>

namespace brevane {

// Decodes every row of an image whose header readPngHeader read into image,
// rows layout.rowBytes apart: true when all came. false when libpng raised
// an error on the way; *stopped then says where, for zeroUnwrittenPixels.
// Throws std::bad_alloc when the row table cannot be allocated.
bool readPngRows(png_structp png, const DecodedLayout& layout, unsigned char* image,
                 ReadProgress* stopped);

} // namespace brevane

#endif
