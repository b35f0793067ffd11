// An 8-bit gray image, the one form in which every input format is scanned.
#ifndef BREVANE_TOOL_GRAYIMAGE_H
#define BREVANE_TOOL_GRAYIMAGE_H

#include <memory>
#include <string>

struct GrayImage {
    unsigned int width = 0;  // pixels
    unsigned int height = 0; // pixels
    // width * height bytes, rows top to bottom, no gap. Not cleared: the
    // readers write every pixel or give up on the image.
    std::unique_ptr<unsigned char[]> pixels;
};

// What the readers accept; checked against the header before any pixel
// memory is taken.
struct ImageLimits {
    unsigned long long maxPixels = 100000000;
};

// Empty when the image is in place; else why it is not ("damaged PNG
// image: ...").
using ReadProblem = std::string;

// The reason an image larger than the limits is refused.
ReadProblem tooManyPixels(unsigned long long width, unsigned long long height,
                          const ImageLimits& limits);

#endif
