/*
 * Decodes a PNG in memory to gray in fixed steps: start, header, size checks, then pixels. The
 * dimensions are checked before the pixel buffer is allocated.
 */
#include "PngGrayReader.h"

#include "png/ReadPngGray.h"

#include <png.h>

namespace {

ReadProblem damaged(const brevane::PngGrayRead& read)
{
    return std::string("damaged PNG image: ") + (read.problem[0] ? read.problem : "unreadable");
}

} // namespace

bool hasPngSignature(const unsigned char* bytes, std::size_t count)
{
    // The count is tested first because png_sig_cmp looks at eight bytes.
    return count >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

ReadProblem readPngGray(const unsigned char* bytes, std::size_t count, const ImageLimits& limits,
                        GrayImage& image)
{
    brevane::PngGrayRead read(bytes, count);
    if (!brevane::startPngGrayRead(read))
        return "out of memory";
    if (!brevane::readPngGrayHeader(read))
        return damaged(read);
    const brevane::DecodedLayout& layout = read.layout;
    const ReadProblem tooLarge = tooManyPixels(layout.width, layout.height, limits);
    if (!tooLarge.empty())
        return tooLarge;
    // Rows must be one byte per pixel, the layout for which the buffer below is sized.
    if (layout.rowBytes != layout.width)
        return "unsupported PNG layout";

    image.width = layout.width;
    image.height = layout.height;
    image.pixels.reset(new unsigned char[static_cast<std::size_t>(layout.width) * layout.height]);
    // On failure the image may be partly filled, so callers must go by the returned problem.
    if (!brevane::readPngGrayPixels(read, image.pixels.get()))
        return damaged(read);
    return {};
}
