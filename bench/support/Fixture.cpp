#include "support/Fixture.h"

#include "support/PlainBase64.h"
#include "support/Versions.h"

#include <brevane/PNGHelper.h>
#include <brevane/QRGenerator.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace bench {

namespace {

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
    std::vector<unsigned char> image(pixels, pixels + size);
    std::free(pixels);
    return image;
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path)
{
    return std::ifstream(path).good();
}

void writeRgbPng(const std::vector<unsigned char>& rgb, int side, const std::string& path)
{
    char* png = nullptr;
    long size = 0;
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
    if (!QRGenerator().GeneratorQR(text, stem(version, dir) + ".png", 255))
        throw std::runtime_error("the generator could not write " + stem(version, dir) + ".png");
    int side = 0;
    const std::vector<unsigned char> rgb = generatedImage(text, side);
    writeRgbPng(rgb, side, stem(version, dir) + "-rgb.png");
}

Fixture loadFixture(int version, const std::string& dir)
{
    Fixture fixture;
    fixture.version = version;
    fixture.pngFile = stem(version, dir) + ".png";
    fixture.outFile = stem(version, dir) + "-out.png";
    if (!exists(fixture.pngFile) || !exists(stem(version, dir) + "-rgb.png"))
        prepareFixtureFiles(version, dir);
    fixture.text = textForVersion(version);
    fixture.base64 = plainBase64Encode(fixture.text);
    fixture.rgb = generatedImage(fixture.text, fixture.side);
    fixture.pngBytes = fileBytes(stem(version, dir) + "-rgb.png");
    return fixture;
}

} // namespace bench
