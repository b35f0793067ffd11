// The readers may allocate all that a PNG header declares: that much memory
// is the caller's to allow, not a fault. The targets skip such headers so
// that the memory limit catches only what the header does not explain.
#ifndef BREVANE_FUZZ_PNGHEADERLIMIT_H
#define BREVANE_FUZZ_PNGHEADERLIMIT_H

#include <cstddef>
#include <cstdint>

namespace brevane_fuzz {

// Pixels: 16-bit RGBA at this size is 32 MiB, well inside the RSS limit.
inline constexpr std::uint64_t kMaxFuzzPixels = 1u << 22;

// Whether the IHDR at its fixed place declares more than kMaxFuzzPixels.
// Anything else is left to the reader, which rejects a missing IHDR itself.
bool declaresHugeImage(const std::uint8_t* data, std::size_t size);

} // namespace brevane_fuzz

#endif
