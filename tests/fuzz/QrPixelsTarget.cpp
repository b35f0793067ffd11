// QRReader::ReadQR on RGB pixels made from the input: a bitmap of modules
// drawn at a small scale (so that mutations of real symbols reach zbar's
// decoders), or raw gray bytes. Checks: the caller's pixels are only read,
// two calls give the same answer, false keeps the entry text in front, true
// holds no zero byte; a buffer too short for the image, or none, is refused
// with the entry text unchanged and no byte past the buffer read.
#include <brevane/QRReader.h>

#include "FuzzCheck.h"
#include "FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Images stay a few hundred pixels wide: zbar's own scan time on large
// crafted images is not bounded, and not what this target looks for.
constexpr unsigned kMaxModules = 101;
constexpr unsigned kMaxScale = 4;
constexpr unsigned kMaxQuietModules = 4;
constexpr unsigned kMaxRawSide = 256;
constexpr unsigned kMaxEntryBytes = 15;

struct RgbImage {
    int width = 0;  // pixels
    int height = 0; // pixels
    std::vector<unsigned char> rgb;
};

// Red carries the gray value; green and blue must not matter.
void paint(RgbImage& image, std::size_t pixel, unsigned char gray, unsigned char other)
{
    image.rgb[3 * pixel] = gray;
    image.rgb[3 * pixel + 1] = other;
    image.rgb[3 * pixel + 2] = static_cast<unsigned char>(~other);
}

RgbImage moduleImage(brevane_fuzz::FuzzInput& in)
{
    const unsigned columns = 1 + in.byte() % kMaxModules;
    const unsigned rows = 1 + in.byte() % kMaxModules;
    const unsigned scale = 1 + in.byte() % kMaxScale;
    const unsigned quiet = in.byte() % (kMaxQuietModules + 1);
    const unsigned char other = in.byte();
    RgbImage image;
    image.width = static_cast<int>((columns + 2 * quiet) * scale);
    image.height = static_cast<int>((rows + 2 * quiet) * scale);
    image.rgb.assign(3ull * image.width * image.height, 0);
    std::uint8_t bits = 0;
    for (unsigned i = 0; i < (columns + 2 * quiet) * (rows + 2 * quiet); ++i) {
        const unsigned mx = i % (columns + 2 * quiet);
        const unsigned my = i / (columns + 2 * quiet);
        const bool inside = mx >= quiet && mx < quiet + columns && my >= quiet &&
                            my < quiet + rows;
        const unsigned m = inside ? (my - quiet) * columns + (mx - quiet) : 0;
        if (inside && m % 8 == 0)
            bits = in.byte();
        const bool dark = inside && ((bits >> (7 - m % 8)) & 1);
        for (unsigned py = my * scale; py < (my + 1) * scale; ++py)
            for (unsigned px = mx * scale; px < (mx + 1) * scale; ++px)
                paint(image, std::size_t{py} * image.width + px, dark ? 0 : 255, other);
    }
    return image;
}

RgbImage rawImage(brevane_fuzz::FuzzInput& in)
{
    RgbImage image;
    image.width = static_cast<int>(1 + in.byte() % kMaxRawSide);
    image.height = static_cast<int>(1 + in.byte() % kMaxRawSide);
    image.rgb.assign(3ull * image.width * image.height, 0);
    for (std::size_t i = 0; i < std::size_t{1} * image.width * image.height; ++i)
        paint(image, i, in.byte(), static_cast<unsigned char>(i));
    return image;
}

// The image's first bytes only, in a block of exactly that size.
void checkShortBuffer(const RgbImage& image, std::size_t cut, const std::string& entry)
{
    const std::vector<unsigned char> part(image.rgb.begin(),
                                          image.rgb.end() - static_cast<std::ptrdiff_t>(cut));
    std::string result = entry;
    QRReader reader;
    FUZZ_REQUIRE(!reader.ReadQR(part.data(), static_cast<int>(part.size()), image.width,
                                image.height, result));
    FUZZ_REQUIRE(result == entry);
    FUZZ_REQUIRE(!reader.ReadQR(nullptr, static_cast<int>(image.rgb.size()), image.width,
                                image.height, result));
    FUZZ_REQUIRE(result == entry);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    brevane_fuzz::FuzzInput in(data, size);
    const std::uint8_t mode = in.byte();
    const bool raw = (mode & 1) != 0;
    const std::uint8_t* entryBytes = nullptr;
    const std::size_t entryLength = in.take(in.byte() % (kMaxEntryBytes + 1), &entryBytes);
    const std::string entry(reinterpret_cast<const char*>(entryBytes), entryLength);
    const RgbImage image = raw ? rawImage(in) : moduleImage(in);
    const std::vector<unsigned char> before = image.rgb;
    const int pixelSize = static_cast<int>(image.rgb.size());

    std::string first = entry;
    QRReader reader;
    const bool read = reader.ReadQR(image.rgb.data(), pixelSize, image.width, image.height, first);
    FUZZ_REQUIRE(image.rgb == before);
    std::string second = entry;
    FUZZ_REQUIRE(reader.ReadQR(image.rgb.data(), pixelSize, image.width, image.height,
                               second) == read);
    FUZZ_REQUIRE(first == second);
    if (read)
        FUZZ_REQUIRE(first.find('\0') == std::string::npos);
    else
        FUZZ_REQUIRE(first.compare(0, entry.size(), entry) == 0);
    checkShortBuffer(image, 1 + (mode >> 1) % image.rgb.size(), entry);
    return 0;
}
