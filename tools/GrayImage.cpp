#include "GrayImage.h"

namespace {

// The scanner takes sizes as int, and the library never hands out a pixel
// buffer of more than 2^31 - 1 bytes; the tool keeps to the same bound.
constexpr unsigned long long kLargestScan = 0x7FFFFFFFull;

} // namespace

ReadProblem tooManyPixels(unsigned long long width, unsigned long long height,
                          const ImageLimits& limits)
{
    const unsigned long long pixels = width * height; // each at most 2^31 - 1
    if (pixels == 0)
        return "the image is empty";
    if (pixels > limits.maxPixels)
        return "the image has " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, more than " + std::to_string(limits.maxPixels) + " (see --max-pixels)";
    if (pixels > kLargestScan)
        return "the image is too large to scan";
    return {};
}
