// PNGHelper::GetRgbDataFromPngData on any bytes: false leaves all four
// outputs as they were; true hands out width * height pixels of 3 or 4
// bytes, every one of them readable and released with free().
#include <brevane/PNGHelper.h>

#include "FuzzCheck.h"
#include "PngHeaderLimit.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Never dereferenced: only compared, to see that false left it alone.
unsigned char* const kPixelsSentinel = reinterpret_cast<unsigned char*>(std::uintptr_t{0x5a5a});
constexpr long kSizeSentinel = -7;
constexpr unsigned int kDimensionSentinel = 0xDEADBEEFu;

// Reads every byte, so that a block shorter than promised is an ASan report.
unsigned sumOf(const unsigned char* bytes, unsigned long long count)
{
    unsigned sum = 0;
    for (unsigned long long i = 0; i < count; ++i)
        sum += bytes[i];
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (brevane_fuzz::declaresHugeImage(data, size))
        return 0;
    const std::vector<unsigned char> input(data, data + size);
    unsigned char* pixels = kPixelsSentinel;
    long pixelSize = kSizeSentinel;
    unsigned int width = kDimensionSentinel;
    unsigned int height = kDimensionSentinel;
    const bool decoded = PNGHelper::GetRgbDataFromPngData(
        input.data(), static_cast<long>(input.size()), &pixels, pixelSize, width, height);
    FUZZ_REQUIRE(size == 0 || std::memcmp(input.data(), data, size) == 0);
    if (!decoded) {
        FUZZ_REQUIRE(pixels == kPixelsSentinel && pixelSize == kSizeSentinel);
        FUZZ_REQUIRE(width == kDimensionSentinel && height == kDimensionSentinel);
        return 0;
    }
    FUZZ_REQUIRE(pixels != nullptr && pixels != kPixelsSentinel);
    FUZZ_REQUIRE(width > 0 && height > 0);
    const unsigned long long count = static_cast<unsigned long long>(width) * height;
    FUZZ_REQUIRE(static_cast<unsigned long long>(pixelSize) == count * 3 ||
                 static_cast<unsigned long long>(pixelSize) == count * 4);
    volatile unsigned sink = sumOf(pixels, static_cast<unsigned long long>(pixelSize));
    (void)sink;
    std::free(pixels);
    return 0;
}
