// Text to QR code and back, through pixels and through a PNG file: every
// text that libqrencode can put into a symbol makes a square image of whole
// modules whose code reads back as the text up to its first zero byte.
#include <brevane/QRBase64.h>
#include <brevane/QRGenerator.h>
#include <brevane/QRReader.h>

#include "FuzzCheck.h"
#include "TempInputFile.h"

#include <qrencode.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kModulePixels = 8;
constexpr int kMinSide = 21 * kModulePixels;
constexpr int kMaxSide = 177 * kModulePixels;

unsigned char* const kPixelsSentinel = reinterpret_cast<unsigned char*>(std::uintptr_t{0x5a5a});
constexpr long kSizeSentinel = -7;
constexpr int kSideSentinel = -7;

// Whether libqrencode makes a symbol of the text's base64 with the settings
// the generator documents. Its own split into segments decides: a few texts
// of 949 and 950 bytes do not fit although their base64 as one 8-bit
// segment would.
bool fitsASymbol(const std::string& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::vector<unsigned char> base64(QRBase64::Encode(bytes, text.size(), nullptr) + 1, 0);
    QRBase64::Encode(bytes, text.size(), base64.data());
    QRcode* code = QRcode_encodeString(reinterpret_cast<const char*>(base64.data()), 0,
                                       QR_ECLEVEL_H, QR_MODE_8, 1);
    QRcode_free(code);
    return code != nullptr;
}

std::string upToZero(const std::string& text)
{
    return text.substr(0, text.find('\0'));
}

void checkImage(const unsigned char* pixels, long size, int width, int height)
{
    FUZZ_REQUIRE(pixels != nullptr && pixels != kPixelsSentinel);
    FUZZ_REQUIRE(width == height && width % kModulePixels == 0);
    FUZZ_REQUIRE(width >= kMinSide && width <= kMaxSide);
    FUZZ_REQUIRE(size == 3L * width * height);
    for (long i = 0; i < size; i += 3)
        FUZZ_REQUIRE((pixels[i] == 0 || pixels[i] == 255) && pixels[i + 1] == pixels[i] &&
                     pixels[i + 2] == pixels[i]);
}

// Through pixels; false when no image was made.
bool roundTripPixels(const std::string& text)
{
    unsigned char* pixels = kPixelsSentinel;
    long size = kSizeSentinel;
    int width = kSideSentinel;
    int height = kSideSentinel;
    QRGenerator generator;
    if (!generator.GeneratorQR(text, &pixels, &size, &width, &height, false)) {
        FUZZ_REQUIRE(size == kSizeSentinel && width == kSideSentinel &&
                     height == kSideSentinel);
        FUZZ_REQUIRE(pixels == kPixelsSentinel || pixels == nullptr);
        return false;
    }
    checkImage(pixels, size, width, height);
    std::string result;
    QRReader reader;
    FUZZ_REQUIRE(reader.ReadQR(pixels, static_cast<int>(size), width, height, result));
    FUZZ_REQUIRE(result == upToZero(text));
    std::free(pixels);
    return true;
}

void roundTripFile(const std::string& text, unsigned char alpha)
{
    // The file's name is the process's own; its old bytes are overwritten.
    const std::string& path = brevane_fuzz::writeInputFile(nullptr, 0);
    QRGenerator generator;
    FUZZ_REQUIRE(generator.GeneratorQR(text, path, alpha));
    std::string result = "entry text, emptied first";
    QRReader reader;
    FUZZ_REQUIRE(reader.ReadQR(path, result));
    FUZZ_REQUIRE(result == upToZero(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool made = roundTripPixels(text);
    FUZZ_REQUIRE(made == (!text.empty() && fitsASymbol(text)));
    if (made)
        roundTripFile(text, size > 0 ? data[0] : 0);
    return 0;
}
