#include "MemoryPng.h"

#include "support/PngBytes.h"
#include "support/TempDir.h"

#include <brevane/PNGHelper.h>

#include <cstdlib>
#include <random>

namespace brevane_test {

bool encodeToMemory(const std::vector<unsigned char>& pixels, unsigned int width,
                    unsigned int height, int colorType, int bitDepth,
                    std::vector<unsigned char>& png)
{
    png.clear();
    char* block = nullptr;
    long size = 0;
    if (!PNGHelper::GetPngDataFromPiexlData(pixels.data(), static_cast<long>(pixels.size()),
                                            width, height, colorType, bitDepth, &block, size))
        return false;
    png.assign(block, block + size);
    std::free(block);
    return true;
}

bool decodeFromMemory(const std::vector<unsigned char>& png, DecodedImage& image)
{
    unsigned char* block = nullptr;
    long size = 0;
    if (!PNGHelper::GetRgbDataFromPngData(png.data(), static_cast<long>(png.size()), &block,
                                          size, image.width, image.height))
        return false;
    image.pixels.assign(block, block + size);
    std::free(block);
    const unsigned long long pixelCount =
        static_cast<unsigned long long>(image.width) * image.height;
    return pixelCount != 0 && (static_cast<unsigned long long>(size) == 3 * pixelCount ||
                               static_cast<unsigned long long>(size) == 4 * pixelCount);
}

GuardedDecode::GuardedDecode(const unsigned char* png, long size) : pixels(&sentinelByte_)
{
    ok = PNGHelper::GetRgbDataFromPngData(png, size, &pixels, pixelSize, width, height);
}

GuardedDecode::GuardedDecode(const std::vector<unsigned char>& png)
    : GuardedDecode(png.data(), static_cast<long>(png.size()))
{
}

GuardedDecode::~GuardedDecode()
{
    if (ok)
        std::free(pixels);
}

bool GuardedDecode::untouched() const
{
    return pixels == &sentinelByte_ && pixelSize == -77 && width == 1234 && height == 5678;
}

std::vector<unsigned char> GuardedDecode::bytes() const
{
    return std::vector<unsigned char>(pixels, pixels + pixelSize);
}

std::vector<unsigned char> interlacedPalettePng()
{
    PngHeader header;
    header.width = 11;
    header.height = 9;
    header.bitDepth = 2;
    header.colorType = 3;
    header.interlace = 1;
    const std::vector<unsigned char> rows = randomBytes(3 * 9, 11);
    const std::vector<unsigned char> palette = {10, 20, 30, 40, 50, 60, 70, 80, 90, 200, 210, 220};
    const std::vector<unsigned char> trns = {0, 128};
    return pngBytesOf(header, rows, palette, trns);
}

bool decodeRawRowsOf(const std::vector<unsigned char>& png, PngHeader& header,
                     std::vector<unsigned char>& rows)
{
    TempDir dir;
    const std::string path = dir.file("image.png");
    writeFileBytes(path, png);
    return decodeRawRows(path, header, rows);
}

std::vector<unsigned char> pngBytesOf(const PngHeader& header,
                                      const std::vector<unsigned char>& rows,
                                      const std::vector<unsigned char>& paletteRgb,
                                      const std::vector<unsigned char>& trns)
{
    TempDir dir;
    const std::string path = dir.file("image.png");
    if (!writeRawPng(path, header, rows, paletteRgb, trns))
        return {};
    return readFileBytes(path);
}

bool walkChunks(const std::vector<unsigned char>& png, std::vector<Chunk>& chunks)
{
    chunks.clear();
    std::size_t at = 8;
    while (at < png.size()) {
        if (png.size() - at < 12)
            return false;
        Chunk chunk;
        chunk.start = at;
        chunk.length = bigEndian32(&png[at]);
        chunk.type.assign(png.begin() + static_cast<long>(at) + 4,
                          png.begin() + static_cast<long>(at) + 8);
        if (png.size() - at - 12 < chunk.length)
            return false;
        chunks.push_back(chunk);
        at += 12 + chunk.length;
    }
    return png.size() >= 8;
}

void fixChunkCrcs(std::vector<unsigned char>& png)
{
    std::vector<Chunk> chunks;
    walkChunks(png, chunks);
    for (const Chunk& chunk : chunks) {
        const std::size_t crcAt = chunk.start + 8 + chunk.length;
        const unsigned int crc = pngCrc32(&png[chunk.start + 4], chunk.length + 4);
        for (int i = 0; i < 4; ++i)
            png[crcAt + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    }
}

std::vector<unsigned char> randomBytes(std::size_t count, unsigned int seed)
{
    std::mt19937 generator(seed);
    std::vector<unsigned char> bytes(count);
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(generator());
    return bytes;
}

std::size_t rowBytesOf(unsigned int width, int colorType, int bitDepth)
{
    const std::size_t bits = static_cast<std::size_t>(width) * channelsOf(colorType) * bitDepth;
    return (bits + 7) / 8;
}

} // namespace brevane_test
