#include <brevane/QRGenerator.h>

#include <brevane/PNGHelper.h>
#include <brevane/QRBase64.h>

#include <qrencode.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int kPixelsPerModule = 8;
constexpr int kRgbBytes = 3;
constexpr int kRgbaBytes = 4;
constexpr int kPngColorTypeRgba = 6; // 8-bit samples, R G B A

// The densest QR segment (numeric) holds 3057 characters in a version-40
// symbol at level H: a longer base64 text can never fit, so it is refused
// before its buffer is made.
constexpr unsigned long kMaxSymbolText = 3057;

struct SymbolFree {
    void operator()(QRcode* symbol) const { QRcode_free(symbol); }
};
using SymbolPtr = std::unique_ptr<QRcode, SymbolFree>;

struct MallocFree {
    void operator()(unsigned char* block) const { std::free(block); }
};

// The base64 text of all bytes of text, zero-terminated; null when empty or
// too long for a symbol.
std::unique_ptr<char[]> base64Text(const std::string& text)
{
    // More bytes than characters never fit, and a size beyond the encoder's
    // unsigned long is never narrowed.
    if (text.size() > kMaxSymbolText)
        return nullptr;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned long length = QRBase64::Encode(bytes, text.size(), nullptr);
    if (length == 0 || length > kMaxSymbolText)
        return nullptr;
    std::unique_ptr<char[]> base64(new char[length + 1]);
    QRBase64::Encode(bytes, text.size(), reinterpret_cast<unsigned char*>(base64.get()));
    base64[length] = '\0';
    return base64;
}

// Paints each module as an 8 x 8 block, black when bit 0 of its byte is set.
// Every byte of the image is written once: the top pixel row of a module row
// is drawn, then copied to the seven rows below it.
void paintModules(const QRcode& symbol, unsigned char* image)
{
    const std::size_t modules = static_cast<std::size_t>(symbol.width);
    const std::size_t blockBytes = kPixelsPerModule * kRgbBytes;
    const std::size_t rowBytes = modules * blockBytes;
    const unsigned char* module = symbol.data;
    for (std::size_t r = 0; r < modules; ++r) {
        unsigned char* top = image + r * kPixelsPerModule * rowBytes;
        for (std::size_t c = 0; c < modules; ++c, ++module)
            std::memset(top + c * blockBytes, (*module & 1) ? 0 : 255, blockBytes);
        for (std::size_t k = 1; k < kPixelsPerModule; ++k)
            std::memcpy(top + k * rowBytes, top, rowBytes);
    }
}

} // namespace

QRGenerator::QRGenerator() = default;
QRGenerator::~QRGenerator() = default;
QRGenerator& QRGenerator::operator=(const QRGenerator&) { return *this; }

bool QRGenerator::GeneratorQR(const std::string& text, unsigned char** pixels,
                              long* pixelSize, int* width, int* height, bool)
{
    const std::unique_ptr<char[]> base64 = base64Text(text);
    if (!base64)
        return false;
    const SymbolPtr symbol(QRcode_encodeString(base64.get(), 0, QR_ECLEVEL_H, QR_MODE_8, 1));
    if (!symbol)
        return false;

    const int side = symbol->width * kPixelsPerModule;
    const std::size_t imageBytes = static_cast<std::size_t>(side) * side * kRgbBytes;
    *pixels = static_cast<unsigned char*>(std::malloc(imageBytes));
    if (!*pixels)
        return false;
    paintModules(*symbol, *pixels);

    *width = side;
    *height = side;
    *pixelSize = static_cast<long>(imageBytes);
    return true;
}

bool QRGenerator::GeneratorQR(const std::string& text, const std::string& filePath,
                              unsigned char alpha)
{
    unsigned char* rgb = nullptr;
    long rgbSize = 0;
    int width = 0;
    int height = 0;
    if (!GeneratorQR(text, &rgb, &rgbSize, &width, &height, true))
        return false;
    const std::unique_ptr<unsigned char, MallocFree> rgbOwner(rgb);

    const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
    const std::unique_ptr<unsigned char[]> rgba(new unsigned char[pixelCount * kRgbaBytes]);
    const unsigned char* from = rgb;
    unsigned char* to = rgba.get();
    for (std::size_t i = 0; i < pixelCount; ++i, from += kRgbBytes, to += kRgbaBytes) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = alpha;
    }
    return PNGHelper::WritePNG(filePath.c_str(), rgba.get(),
                               static_cast<long>(pixelCount * kRgbaBytes), width, height,
                               kPngColorTypeRgba, 8);
}
