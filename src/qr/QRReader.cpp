#include <brevane/QRReader.h>

#include <brevane/QRBase64.h>

#include "ImageLimits.h"
#include "png/ReadPngFile.h"
#include "qr/SymbolScan.h"

#include <cstddef>
#include <limits>
#include <memory>

namespace {

constexpr unsigned long long kRgbBytes = 3;

// The gray image that GetData hands out, released however the reading ends.
struct GrayImage {
    GrayImage() = default;
    GrayImage(const GrayImage&) = delete;
    GrayImage& operator=(const GrayImage&) = delete;
    ~GrayImage() { delete[] static_cast<unsigned char*>(pixels); }

    int width = 0;  // pixels
    int height = 0; // pixels
    void* pixels = nullptr;
    long size = 0;  // bytes
};

// Replaces the joined base64 text with the bytes it decodes to, up to the
// first zero byte among them; leaves it as it is when it is not base64.
bool decodeJoinedText(std::string& result)
{
    // The decoder counts in unsigned long, 32 bits on Windows: a longer text
    // is left undecoded rather than narrowed.
    if (result.size() > std::numeric_limits<unsigned long>::max())
        return false;
    const auto* text = reinterpret_cast<const unsigned char*>(result.data());
    const unsigned long length = QRBase64::Decode(text, result.size(), nullptr);
    if (length == 0)
        return false;
    const std::unique_ptr<char[]> bytes(new char[length + 1]);
    QRBase64::Decode(text, result.size(), reinterpret_cast<unsigned char*>(bytes.get()));
    bytes[length] = '\0';
    result.assign(bytes.get());
    return true;
}

} // namespace

QRReader::QRReader() = default;
QRReader::~QRReader() = default;
QRReader& QRReader::operator=(const QRReader&) { return *this; }

bool QRReader::ReadQR(const std::string& filePath, std::string& result)
{
    result.clear();
    bool found = false;
    {
        GrayImage image;
        // The result is not needed: a file whose image data breaks off still
        // hands back its decoded pixels, which may hold a symbol. One of
        // which no pixel was decoded hands back none: zeros hold no symbol.
        brevane::readPngFile(filePath.c_str(), &image.width, &image.height, &image.pixels,
                             &image.size, true, brevane::UndecodedRows::DropIfAllRows);
        if (image.pixels)
            found = brevane::appendSymbolTexts(static_cast<const unsigned char*>(image.pixels),
                                               image.width, image.height, result);
    }
    if (!found || result.empty())
        return false;
    return decodeJoinedText(result);
}

bool QRReader::ReadQR(const unsigned char* pixels, int pixelSize, int width, int height,
                      std::string& result)
{
    if (width < 0 || height < 0)
        return false;
    const unsigned long long pixelCount = static_cast<unsigned long long>(width) * height;
    if (pixelCount == 0 || pixelCount * kRgbBytes > brevane::kMaxBufferBytes ||
        !brevane::withinPixelLimit(width, height))
        return false;
    // Every byte of 3 * width * height is read: a shorter buffer would be
    // read past its end.
    if (!pixels || pixelSize < 0 ||
        static_cast<unsigned long long>(pixelSize) < pixelCount * kRgbBytes)
        return false;

    bool found = false;
    {
        // The red byte of each pixel is its gray value.
        // Within kMaxBufferBytes / 3, which fits size_t everywhere.
        const auto count = static_cast<std::size_t>(pixelCount);
        const std::unique_ptr<unsigned char[]> gray(new unsigned char[count]);
        for (std::size_t i = 0; i < count; ++i)
            gray[i] = pixels[i * kRgbBytes];
        found = brevane::appendSymbolTexts(gray.get(), width, height, result);
    }
    if (!found || result.empty())
        return false;
    return decodeJoinedText(result);
}
