#include "png/UndecodedPixels.h"

#include <cstring>

namespace brevane {

namespace {

// The Adam7 pass, 0 to 6, that delivers the pixel at (x % 8, y % 8).
const unsigned char kAdam7Pass[8][8] = {
    {0, 5, 3, 5, 1, 5, 3, 5}, {6, 6, 6, 6, 6, 6, 6, 6},
    {4, 5, 4, 5, 4, 5, 4, 5}, {6, 6, 6, 6, 6, 6, 6, 6},
    {2, 5, 3, 5, 2, 5, 3, 5}, {6, 6, 6, 6, 6, 6, 6, 6},
    {4, 5, 4, 5, 4, 5, 4, 5}, {6, 6, 6, 6, 6, 6, 6, 6},
};

// libpng hands out the rows of an interlaced file once per pass, each time
// writing only that pass's pixels: earlier passes are whole, the current one
// down to its finished rows, later ones untouched.
bool writtenInPass(int pixelPass, unsigned long y, const ReadProgress& progress)
{
    return pixelPass < progress.pass || (pixelPass == progress.pass && y < progress.rowsDone);
}

} // namespace

bool anyPixelWritten(const ReadProgress& progress)
{
    return progress.pass > 0 || progress.rowsDone > 0;
}

void zeroUnwrittenPixels(unsigned char* image, unsigned long width, unsigned long height,
                         unsigned pixelBytes, const ReadProgress& progress)
{
    const unsigned long rowBytes = width * pixelBytes;
    if (!progress.interlaced) {
        // Rows come in order: those before the current one are whole.
        const unsigned long done = progress.rowsDone < height ? progress.rowsDone : height;
        std::memset(image + done * rowBytes, 0, (height - done) * rowBytes);
        return;
    }
    for (unsigned long y = 0; y < height; ++y) {
        unsigned char* pixel = image + y * rowBytes;
        for (unsigned long x = 0; x < width; ++x, pixel += pixelBytes)
            if (!writtenInPass(kAdam7Pass[y % 8][x % 8], y, progress))
                std::memset(pixel, 0, pixelBytes);
    }
}

} // namespace brevane
