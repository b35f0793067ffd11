/*
 * Supplies the bomb inputs and a table of reader calls, which the tests combine so that each input
 * meets each reader. Two length bombs are saved files and the others are built in memory. The
 * adapters give the different library calls one signature, and each ignores the argument it has no
 * use for.
 */
#include "ChunkBombs.h"

#include "HostilePngs.h"

#include "support/TempDir.h"

#include <brevane/PNGHelper.h>
#include <brevane/QRReader.h>

#include <cstdlib>

namespace hostile_test {

std::vector<HostileInput> chunkLengthBombs()
{
    std::vector<HostileInput> inputs = {
        {"text-chunk-length-2g.png",
         brevane_test::readFileBytes(regressionFile("text-chunk-length-2g.png"))},
        {"splt-chunk-length-2g.png",
         brevane_test::readFileBytes(regressionFile("splt-chunk-length-2g.png"))},
    };
    // "bOMb" is no chunk libpng knows: an unknown ancillary chunk.
    for (const char* type : {"zTXt", "iTXt", "sPLT", "sCAL", "pCAL", "eXIf", "iCCP", "bOMb"})
        inputs.push_back({std::string(type) + " of length 2^31 - 1", chunkLengthBomb(type)});
    return inputs;
}

HostileInput compressedTextBomb()
{
    // Inflating all of them would yield 100 * 7.8 MB = 780 MB, though each text alone stays under
    // the limit.
    return {"100 zTXt of 7.8 MB", manyCompressedTexts(100, 7800000)};
}

namespace {

bool getData(const std::string& path, bool gray)
{
    int width = 0;
    int height = 0;
    void* pixels = nullptr;
    long size = 0;
    const bool read = PNGHelper::GetData(path.c_str(), &width, &height, &pixels, &size, gray);
    // Needed after a failed read too, since GetData can return false and still hand over a block
    // of partly decoded pixels. If the pointer is still null, delete[] does nothing.
    delete[] static_cast<unsigned char*>(pixels);
    return read;
}

bool getGray(const std::string& path, const std::vector<unsigned char>&)
{
    return getData(path, true);
}

bool getColour(const std::string& path, const std::vector<unsigned char>&)
{
    return getData(path, false);
}

bool decodeInMemory(const std::string&, const std::vector<unsigned char>& bytes)
{
    unsigned char* pixels = nullptr;
    long size = 0;
    unsigned width = 0;
    unsigned height = 0;
    const bool read = PNGHelper::GetRgbDataFromPngData(
        bytes.data(), static_cast<long>(bytes.size()), &pixels, size, width, height);
    // This reader's block is released with free, not delete[] as in getData.
    std::free(pixels);
    return read;
}

bool readQr(const std::string& path, const std::vector<unsigned char>&)
{
    std::string text;
    return QRReader().ReadQR(path, text);
}

} // namespace

const Reader kReaders[4] = {
    {"GetData gray", getGray},
    {"GetData colour", getColour},
    {"GetRgbDataFromPngData", decodeInMemory},
    {"ReadQR file", readQr},
};

} // namespace hostile_test
