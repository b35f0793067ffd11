#include "PngRows.h"

#include <algorithm>
#include <random>

namespace png_write_test {

namespace {

int channelsOf(int colorType)
{
    switch (colorType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

void putBigEndian32(std::vector<unsigned char>& out, unsigned value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// CRC-32 as PNG chunks use it (reflected polynomial 0xEDB88320).
unsigned crc32Of(const unsigned char* bytes, std::size_t count)
{
    unsigned crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

unsigned bigEndian32(const unsigned char* p)
{
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3];
}

} // namespace

std::size_t rowBytesOf(unsigned width, int colorType, int bitDepth)
{
    return (static_cast<std::size_t>(width) * channelsOf(colorType) * bitDepth + 7) / 8;
}

std::vector<unsigned char> arbitraryRows(unsigned width, unsigned height, int colorType,
                                         int bitDepth, unsigned seed)
{
    std::mt19937 random(seed);
    const std::size_t rowBytes = rowBytesOf(width, colorType, bitDepth);
    const std::size_t usedBits = static_cast<std::size_t>(width) * channelsOf(colorType) * bitDepth;
    const unsigned spareBits = static_cast<unsigned>(rowBytes * 8 - usedBits);
    std::vector<unsigned char> rows(rowBytes * height);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<unsigned char>(random());
    for (unsigned y = 0; y < height; ++y)
        rows[(y + 1) * rowBytes - 1] &= static_cast<unsigned char>(0xFF << spareBits);
    return rows;
}

std::vector<std::string> chunkTypesOf(const std::vector<unsigned char>& file)
{
    static const unsigned char kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    std::vector<std::string> types;
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin()))
        return types;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const unsigned length = bigEndian32(&file[at]);
        types.emplace_back(file.begin() + static_cast<long>(at) + 4,
                           file.begin() + static_cast<long>(at) + 8);
        at += 12 + static_cast<std::size_t>(length);
    }
    return types;
}

std::vector<unsigned char> signatureAndHeader(unsigned width, unsigned height, int bitDepth,
                                              int colorType)
{
    std::vector<unsigned char> bytes = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    putBigEndian32(bytes, 13);
    const std::size_t typeAt = bytes.size();
    bytes.insert(bytes.end(), {'I', 'H', 'D', 'R'});
    putBigEndian32(bytes, width);
    putBigEndian32(bytes, height);
    bytes.insert(bytes.end(), {static_cast<unsigned char>(bitDepth),
                               static_cast<unsigned char>(colorType), 0, 0, 0});
    putBigEndian32(bytes, crc32Of(&bytes[typeAt], bytes.size() - typeAt));
    return bytes;
}

} // namespace png_write_test
