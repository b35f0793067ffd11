// What the PNG readers let libpng keep of a file's ancillary chunks.
#ifndef BREVANE_SKIP_ANCILLARY_CHUNKS_H
#define BREVANE_SKIP_ANCILLARY_CHUNKS_H

#include <png.h>

namespace brevane {

// Tells libpng to skip, as they stream past, every chunk that cannot change
// the decoded pixels: texts, time, sizes, offsets, calibration, scale,
// suggested palettes, histogram, background, significant bits, Exif and
// every unknown chunk. A hostile file can declare gigabytes in one of them
// or inflate megabytes from each. tRNS and the colour chunks that gray
// conversion reads (gAMA, cHRM, sRGB, iCCP) are kept, none of them over
// 8,000,000 bytes once inflated. Call before png_read_info, inside a
// guarded step: libpng may raise an error here.
void skipAncillaryChunks(png_structp png);

} // namespace brevane

#endif
