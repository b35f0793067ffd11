/*
 * Reads the text from the fixture's RGB pixels already in memory, through the library's reader and
 * through zbar after a plain gray conversion. No file or PNG work is included, which leaves
 * conversion, scanning and base64 decoding.
 */
#include "support/BareSteps.h"
#include "support/Operations.h"

#include <brevane/QRReader.h>

#include <memory>

namespace bench {

bool libraryReadPixels(const Fixture& fixture, std::string* output)
{
    std::string text;
    if (!QRReader().ReadQR(fixture.rgb.data(), static_cast<int>(fixture.rgb.size()), fixture.side,
                           fixture.side, text))
        return false;
    if (output)
        *output = text;
    return true;
}

// The red byte of each pixel as its gray value, then zbar.
bool bareReadPixels(const Fixture& fixture, std::string* output)
{
    const std::size_t pixels = static_cast<std::size_t>(fixture.side) * fixture.side;
    const std::unique_ptr<unsigned char[]> gray(new unsigned char[pixels]);
    // Each pixel has three bytes with red first, so pixel 2 takes byte 6.
    for (std::size_t i = 0; i < pixels; ++i)
        gray[i] = fixture.rgb[3 * i];
    std::string text;
    if (!bareScan(gray.get(), fixture.side, fixture.side, text))
        return false;
    if (output)
        *output = text;
    return true;
}

} // namespace bench
