// PNGHelper::GetData on any file, gray and colour: false leaves the four
// outputs alone or writes all four; the buffer size follows from the
// header; bytes past the last row are 0; both modes agree on the image.
#include <brevane/PNGHelper.h>

#include "FuzzCheck.h"
#include "PngHeaderLimit.h"
#include "TempInputFile.h"

#include <cstdint>
#include <string>

namespace {

// Never dereferenced: only compared, to see that false left it alone.
void* const kPixelsSentinel = reinterpret_cast<void*>(std::uintptr_t{0x5a5a});
constexpr int kDimensionSentinel = -7;
constexpr long kSizeSentinel = -7;

struct Read {
    bool ok = false;
    int width = kDimensionSentinel;
    int height = kDimensionSentinel;
    void* pixels = kPixelsSentinel;
    long size = kSizeSentinel;

    Read() = default;
    Read(const Read&) = delete;
    Read& operator=(const Read&) = delete;
    ~Read()
    {
        if (pixels != kPixelsSentinel)
            delete[] static_cast<unsigned char*>(pixels);
    }
    bool untouched() const
    {
        return width == kDimensionSentinel && height == kDimensionSentinel &&
               pixels == kPixelsSentinel && size == kSizeSentinel;
    }
    const unsigned char* bytes() const { return static_cast<const unsigned char*>(pixels); }
};

// Bytes of one row as the file stores it, from the IHDR fields.
unsigned long long fileRowBytes(const std::uint8_t* data, unsigned long long width)
{
    const unsigned bitDepth = data[24];
    const unsigned colorType = data[25];
    const unsigned channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
    return (width * channels * bitDepth + 7) / 8;
}

void checkWritten(const Read& read, bool gray, const std::uint8_t* data, std::size_t size)
{
    FUZZ_REQUIRE(!read.untouched());
    FUZZ_REQUIRE(read.width > 0 && read.height > 0);
    FUZZ_REQUIRE(read.pixels != nullptr && read.pixels != kPixelsSentinel);
    FUZZ_REQUIRE(size >= 26); // a header was decoded, so it is there
    const unsigned long long width = static_cast<unsigned>(read.width);
    const unsigned long long height = static_cast<unsigned>(read.height);
    const unsigned long long stride = width * (gray ? 1 : 3);
    const unsigned long long fileRow = fileRowBytes(data, width);
    const unsigned long long rowBytes = gray || fileRow < stride ? stride : fileRow;
    FUZZ_REQUIRE(static_cast<unsigned long long>(read.size) == rowBytes * height);
    for (unsigned long long i = stride * height; i < rowBytes * height; ++i)
        FUZZ_REQUIRE(read.bytes()[i] == 0);
    volatile unsigned char sink = read.bytes()[rowBytes * height - 1];
    (void)sink;
}

void readFile(const std::string& path, bool gray, Read& read, const std::uint8_t* data,
              std::size_t size)
{
    read.ok = PNGHelper::GetData(path.c_str(), &read.width, &read.height, &read.pixels,
                                 &read.size, gray);
    if (read.ok || !read.untouched())
        checkWritten(read, gray, data, size);
}

// A gray file reads the same in both modes: R = G = B = the gray value.
void checkModesAgree(const Read& gray, const Read& colour, const std::uint8_t* data)
{
    FUZZ_REQUIRE(gray.ok == colour.ok);
    FUZZ_REQUIRE(gray.untouched() == colour.untouched());
    if (gray.untouched())
        return;
    FUZZ_REQUIRE(gray.width == colour.width && gray.height == colour.height);
    const unsigned colorType = data[25];
    if (!gray.ok || (colorType != 0 && colorType != 4))
        return;
    const unsigned long long count = static_cast<unsigned long long>(gray.width) * gray.height;
    for (unsigned long long i = 0; i < count; ++i) {
        const unsigned char* rgb = colour.bytes() + 3 * i;
        FUZZ_REQUIRE(rgb[0] == gray.bytes()[i] && rgb[1] == rgb[0] && rgb[2] == rgb[0]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (brevane_fuzz::declaresHugeImage(data, size))
        return 0;
    const std::string& path = brevane_fuzz::writeInputFile(data, size);
    Read gray;
    readFile(path, true, gray, data, size);
    Read colour;
    readFile(path, false, colour, data, size);
    checkModesAgree(gray, colour, data);
    return 0;
}
