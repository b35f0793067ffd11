// Which pixels a PNG read that broke off has not written, and their zero
// fill: a buffer that is never cleared first still comes back the same on
// every run.
#ifndef BREVANE_UNDECODED_PIXELS_H
#define BREVANE_UNDECODED_PIXELS_H

namespace brevane {

// Where libpng stopped: the pass it was in (0 to 6 for an Adam7 file, 0
// otherwise; 7 once all are done) and the image rows it had finished in it.
struct ReadProgress {
    bool interlaced;
    int pass;
    unsigned long rowsDone;
};

// Whether libpng had written any pixel.
bool anyPixelWritten(const ReadProgress& progress);

// Sets to 0 each pixel that libpng had not written, in an image of width x
// height pixels of pixelBytes bytes, rows pixelBytes * width bytes apart.
void zeroUnwrittenPixels(unsigned char* image, unsigned long width, unsigned long height,
                         unsigned pixelBytes, const ReadProgress& progress);

} // namespace brevane

#endif
