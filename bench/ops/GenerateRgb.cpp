#include "support/BareSteps.h"
#include "support/Operations.h"

#include <brevane/QRGenerator.h>

#include <cstdlib>

namespace bench {

bool libraryGenerateRgb(const Fixture& fixture, std::string* output)
{
    unsigned char* pixels = nullptr;
    long size = 0;
    int width = 0, height = 0;
    if (!QRGenerator().GeneratorQR(fixture.text, &pixels, &size, &width, &height, true))
        return false;
    if (output)
        output->assign(reinterpret_cast<char*>(pixels), static_cast<std::size_t>(size));
    std::free(pixels);
    return true;
}

// One pixel at a time, 3 bytes each, black or white by its module.
bool bareGenerateRgb(const Fixture& fixture, std::string* output)
{
    QRcode* symbol = bareSymbol(fixture.text);
    if (!symbol)
        return false;
    const int side = symbol->width * kPixelsPerModule;
    const std::size_t bytes = static_cast<std::size_t>(side) * side * 3;
    auto* pixels = static_cast<unsigned char*>(std::malloc(bytes));
    unsigned char* pixel = pixels;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x, pixel += 3)
            pixel[0] = pixel[1] = pixel[2] = darkAt(*symbol, x, y) ? 0 : 255;
    QRcode_free(symbol);
    if (output)
        output->assign(reinterpret_cast<char*>(pixels), bytes);
    std::free(pixels);
    return true;
}

} // namespace bench
