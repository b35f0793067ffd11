/*
 * Reads a PNG's header and sets libpng up to deliver 8-bit gray or RGB without alpha, recording
 * the resulting size in a DecodedLayout. The conversions are chosen from the header, so they come
 * after png_read_info and before png_read_update_info, which applies them.
 */
#include "png/ReadPngHeader.h"

#include "png/SkipAncillaryChunks.h"

namespace brevane {

namespace {

void requestLayout(png_structp png, png_infop info, bool gray)
{
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool hasColor = (colorType & PNG_COLOR_MASK_COLOR) != 0;
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 ||
                          png_get_valid(png, info, PNG_INFO_tRNS) != 0;

    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    // Palette expansion also turns tRNS into alpha; stripping it keeps 1 or 3 bytes per pixel.
    if (hasAlpha)
        png_set_strip_alpha(png);
    if (gray && hasColor)
        png_set_rgb_to_gray_fixed(png, PNG_ERROR_ACTION_NONE, -1, -1);
    if (!gray && !hasColor)
        png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
}

} // namespace

void readPngHeader(png_structp png, png_infop info, bool gray, DecodedLayout* layout)
{
    skipAncillaryChunks(png);
    png_read_info(png, info);
    // Must precede the update, while info still describes the file's rows: 10 pixels of 16-bit
    // RGBA give 80 bytes, against 30 as RGB.
    layout->fileRowBytes = png_get_rowbytes(png, info);
    requestLayout(png, info, gray);
    png_read_update_info(png, info);
    layout->width = png_get_image_width(png, info);
    layout->height = png_get_image_height(png, info);
    layout->rowBytes = png_get_rowbytes(png, info);
    layout->interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
}

} // namespace brevane
