// PNGHelper::GetPngDataFromPiexlData with header fields and sizes from the
// input: false leaves both outputs alone (or sets the size and a null block
// when the block's allocation fails); a valid header with enough rows must
// succeed; the PNG handed out decodes back to the rows it was given.
#include <brevane/PNGHelper.h>

#include "FuzzCheck.h"
#include "FuzzInput.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

char* const kDataSentinel = reinterpret_cast<char*>(std::uintptr_t{0x5a5a});
constexpr long kSizeSentinel = -7;

struct Header {
    unsigned int width = 0;  // pixels
    unsigned int height = 0; // pixels
    int colorType = 0;
    int bitDepth = 0;
};

// Mostly the values PNG knows, sometimes any byte.
int pick(brevane_fuzz::FuzzInput& in, const int* known, int knownCount)
{
    const std::uint8_t choice = in.byte();
    if (choice < 0xF0)
        return known[choice % knownCount];
    return in.byte();
}

Header readHeader(brevane_fuzz::FuzzInput& in)
{
    static const int kColorTypes[] = {0, 2, 3, 4, 6};
    static const int kBitDepths[] = {1, 2, 4, 8, 16};
    Header header;
    header.colorType = pick(in, kColorTypes, 5);
    header.bitDepth = pick(in, kBitDepths, 5);
    header.width = in.u16();
    header.height = in.u16();
    return header;
}

int channelsOf(int colorType)
{
    return colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
}

bool validHeader(const Header& h)
{
    const int d = h.bitDepth;
    const bool depthFits = h.colorType == 0 ? (d == 1 || d == 2 || d == 4 || d == 8 || d == 16)
                         : (h.colorType == 2 || h.colorType == 4 || h.colorType == 6)
                             ? (d == 8 || d == 16)
                             : false; // 3 needs a palette, which is never written
    return depthFits && h.width > 0 && h.height > 0;
}

unsigned long long rowBytesOf(const Header& h)
{
    const unsigned long long bits =
        static_cast<unsigned long long>(h.width) * channelsOf(h.colorType) * h.bitDepth;
    return (bits + 7) / 8;
}

// Sample s of a row at the header's depth, scaled to 8 bits as libpng does.
unsigned char sample8(const Header& h, const unsigned char* row, unsigned long long s)
{
    if (h.bitDepth == 16)
        return row[2 * s]; // the high byte
    if (h.bitDepth == 8)
        return row[s];
    const unsigned perByte = 8 / h.bitDepth;
    const auto shift = static_cast<unsigned>(8 - h.bitDepth * (1 + s % perByte));
    const unsigned value = (row[s / perByte] >> shift) & ((1u << h.bitDepth) - 1);
    return static_cast<unsigned char>(value * 255 / ((1u << h.bitDepth) - 1));
}

// The rows as the decoder hands them out: 8-bit RGB, alpha dropped.
std::vector<unsigned char> expectedRgb(const Header& h, const unsigned char* rows)
{
    const unsigned channels = channelsOf(h.colorType);
    const bool colour = h.colorType == 2 || h.colorType == 6;
    std::vector<unsigned char> rgb;
    rgb.reserve(3ull * h.width * h.height);
    for (unsigned y = 0; y < h.height; ++y) {
        const unsigned char* row = rows + y * rowBytesOf(h);
        for (unsigned x = 0; x < h.width; ++x)
            for (unsigned c = 0; c < 3; ++c)
                rgb.push_back(sample8(h, row, 1ull * x * channels + (colour ? c : 0)));
    }
    return rgb;
}

void checkDecodesBack(const Header& h, const unsigned char* rows, const char* png, long pngSize)
{
    unsigned char* pixels = nullptr;
    long pixelSize = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    FUZZ_REQUIRE(PNGHelper::GetRgbDataFromPngData(reinterpret_cast<const unsigned char*>(png),
                                                  pngSize, &pixels, pixelSize, width, height));
    FUZZ_REQUIRE(width == h.width && height == h.height);
    const std::vector<unsigned char> expected = expectedRgb(h, rows);
    FUZZ_REQUIRE(static_cast<unsigned long long>(pixelSize) == expected.size());
    FUZZ_REQUIRE(std::memcmp(pixels, expected.data(), expected.size()) == 0);
    std::free(pixels);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    brevane_fuzz::FuzzInput in(data, size);
    const Header h = readHeader(in);
    // Less than the rest, sometimes: the encoder must read at most this much.
    const std::uint8_t cut = in.byte();
    const std::size_t rest = in.restSize();
    const std::size_t given = cut < 0xE0 ? rest : rest - rest * (cut - 0xE0u) / 32;
    // An exact-size copy, so that reading past pixelSize is an ASan report.
    const std::vector<unsigned char> pixels(in.rest(), in.rest() + given);

    char* png = kDataSentinel;
    long pngSize = kSizeSentinel;
    const bool encoded = PNGHelper::GetPngDataFromPiexlData(
        pixels.data(), static_cast<long>(pixels.size()), h.width, h.height, h.colorType,
        h.bitDepth, &png, pngSize);
    const bool fits = rowBytesOf(h) * h.height <= pixels.size();
    if (!encoded) {
        FUZZ_REQUIRE(!(validHeader(h) && fits));
        FUZZ_REQUIRE((png == kDataSentinel && pngSize == kSizeSentinel) ||
                     (png == nullptr && pngSize > 0));
        return 0;
    }
    FUZZ_REQUIRE(validHeader(h) && fits);
    FUZZ_REQUIRE(png != nullptr && png != kDataSentinel && pngSize > 8);
    checkDecodesBack(h, pixels.data(), png, pngSize);
    std::free(png);
    return 0;
}
