/*
 * Makes and loads the inputs that the benchmarks share, one set per QR version. The library
 * generates each set once into a directory: a PNG file, the raw RGB pixels and an RGB PNG. Loading
 * reads the last two back into memory and creates the set first if it is not there. Texts are
 * rebuilt from the version number, not stored. Failures are thrown as exceptions.
 */
#include "support/Fixture.h"

#include "support/PlainBase64.h"
#include "support/Versions.h"

#include <brevane/PNGHelper.h>
#include <brevane/QRGenerator.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace bench {

namespace {

// The common start of a set's file names: version 8 in directory d gives d/v8.
std::string stem(int version, const std::string& dir)
{
    return dir + "/v" + std::to_string(version);
}

std::vector<unsigned char> generatedImage(const std::string& text, int& side)
{
    unsigned char* pixels = nullptr;
    long size = 0;
    int height = 0;
    if (!QRGenerator().GeneratorQR(text, &pixels, &size, &side, &height, true))
        throw std::runtime_error("the generator failed on a fixture text");
    // Copied into a vector so that the generator's malloc block can be freed at once.
    std::vector<unsigned char> image(pixels, pixels + size);
    std::free(pixels);
    return image;
}

// Read at its final size: a growing buffer would leave a transient peak
// that the memory measure would take for the operation's.
std::vector<unsigned char> fileBytes(const std::string& path)
{
    // Opened at the end, so that tellg gives the file size before the buffer is made.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

bool exists(const std::string& path)
{
    return std::ifstream(path).good();
}

void writeRgbPng(const std::vector<unsigned char>& rgb, int side, const std::string& path)
{
    char* png = nullptr;
    long size = 0;
    // Colour type 2 is RGB and 8 is the bit depth, the format that the bare PNG decoder relies on.
    if (!PNGHelper::GetPngDataFromPiexlData(rgb.data(), static_cast<long>(rgb.size()),
                                            static_cast<unsigned>(side),
                                            static_cast<unsigned>(side), 2, 8, &png, size))
        throw std::runtime_error("the encoder failed on a fixture image");
    std::ofstream(path, std::ios::binary).write(png, size);
    std::free(png);
}

} // namespace

void prepareFixtureFiles(int version, const std::string& dir)
{
    const std::string text = textForVersion(version);
    // Stops a text that lands on another version, since every result would then carry the wrong
    // label.
    if (versionOf(text) != version)
        throw std::logic_error("text does not give QR version " + std::to_string(version));
    if (!QRGenerator().GeneratorQR(text, stem(version, dir) + ".png", 255))
        throw std::runtime_error("the generator could not write " + stem(version, dir) + ".png");
    int side = 0;
    // The same pixels go to the raw file and the RGB PNG, so both inputs show one image.
    const std::vector<unsigned char> rgb = generatedImage(text, side);
    std::ofstream(stem(version, dir) + ".rgb", std::ios::binary)
        .write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    writeRgbPng(rgb, side, stem(version, dir) + "-rgb.png");
}

// Calling prepareFixtureFiles beforehand, as the once tool's prepare command does, keeps the
// generator and PNG encoder out of the process that loads the fixture.
Fixture loadFixture(int version, const std::string& dir)
{
    Fixture fixture;
    fixture.version = version;
    fixture.pngFile = stem(version, dir) + ".png";
    // A name of its own, so that operations writing a file never overwrite the PNG that the read
    // operations use.
    fixture.outFile = stem(version, dir) + "-out.png";
    // The .rgb file alone decides: when it exists, the whole set is reused as it stands.
    if (!exists(stem(version, dir) + ".rgb"))
        prepareFixtureFiles(version, dir);
    fixture.text = textForVersion(version);
    fixture.base64 = plainBase64Encode(fixture.text);
    fixture.rgb = fileBytes(stem(version, dir) + ".rgb");
    // The side is not stored but derived from the square image: 84672 bytes are 28224 pixels,
    // whose root is 168. Rounding keeps a root that falls slightly short from being cut to 167.
    fixture.side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(fixture.rgb.size() / 3))));
    fixture.pngBytes = fileBytes(stem(version, dir) + "-rgb.png");
    return fixture;
}

} // namespace bench
