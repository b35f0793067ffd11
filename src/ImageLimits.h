// The largest images the library hands out or reads.
#ifndef BREVANE_IMAGE_LIMITS_H
#define BREVANE_IMAGE_LIMITS_H

// Set by the CMake option of the same name: a host that reads untrusted
// files bounds what a reader allocates. 0: no limit but kMaxBufferBytes.
#ifndef BREVANE_MAX_IMAGE_PIXELS
#define BREVANE_MAX_IMAGE_PIXELS 0
#endif

namespace brevane {

// Bytes: the 2^31 - 1 of the 32-bit data model, kept on every platform so
// results do not depend on it.
inline constexpr unsigned long long kMaxBufferBytes = 0x7FFFFFFFull;

// Pixels, width times height, of the largest image a reader takes.
inline constexpr unsigned long long kMaxImagePixels = BREVANE_MAX_IMAGE_PIXELS;

// Whether width x height pixels stay within limit pixels (0: any number).
// Divides rather than multiplies, so no product can wrap.
constexpr bool withinPixelLimit(unsigned long long width, unsigned long long height,
                                unsigned long long limit = kMaxImagePixels)
{
    return limit == 0 || height == 0 || width <= limit / height;
}

} // namespace brevane

#endif
