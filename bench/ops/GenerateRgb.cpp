/*
 * Generates the RGB pixels of a fixture text in memory, through the library and through the bare
 * steps, with the symbol step also available on its own. Every image comes in a malloc block that
 * is copied to the output on request and then freed here.
 */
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

bool bareGenerateRgb(const Fixture& fixture, std::string* output)
{
    QRcode* symbol = bareSymbol(fixture.text);
    if (!symbol)
        return false;
    int side = 0;
    // 3 bytes per pixel, so the block holds side * side * 3 bytes, the length copied below.
    unsigned char* pixels = barePaint(*symbol, 3, side);
    QRcode_free(symbol);
    if (!pixels)
        return false;
    if (output)
        output->assign(reinterpret_cast<char*>(pixels), static_cast<std::size_t>(side) * side * 3);
    std::free(pixels);
    return true;
}

// libqrencode alone, without the image: what the drawing adds on top.
bool bareSymbolOnly(const Fixture& fixture, std::string* output)
{
    QRcode* symbol = bareSymbol(fixture.text);
    if (!symbol)
        return false;
    // A fixed word that only marks success; the symbol's modules are not copied out.
    if (output)
        *output = "symbol";
    QRcode_free(symbol);
    return true;
}

} // namespace bench
