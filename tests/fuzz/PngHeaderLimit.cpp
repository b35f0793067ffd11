#include "PngHeaderLimit.h"

namespace brevane_fuzz {

namespace {

// Signature, chunk length and type come before the IHDR's width and height.
constexpr std::size_t kWidthOffset = 16;
constexpr std::size_t kHeightOffset = 20;

std::uint64_t bigEndian32(const std::uint8_t* p)
{
    return (std::uint64_t{p[0]} << 24) | (std::uint64_t{p[1]} << 16) |
           (std::uint64_t{p[2]} << 8) | p[3];
}

} // namespace

bool declaresHugeImage(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeightOffset + 4)
        return false;
    const std::uint64_t width = bigEndian32(data + kWidthOffset);
    const std::uint64_t height = bigEndian32(data + kHeightOffset);
    return width * height > kMaxFuzzPixels;
}

} // namespace brevane_fuzz
