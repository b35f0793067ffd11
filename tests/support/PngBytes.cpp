#include "support/PngBytes.h"

namespace brevane_test {

unsigned int pngCrc32(const unsigned char* bytes, std::size_t count)
{
    // Bitwise, not table-driven: test files are small.
    unsigned int crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

int channelsOf(int colorType)
{
    switch (colorType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

void putBigEndian32(std::vector<unsigned char>& out, unsigned int value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

unsigned int bigEndian32(const unsigned char* p)
{
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3];
}

std::vector<unsigned char> signatureAndHeader(unsigned int width, unsigned int height,
                                              int bitDepth, int colorType)
{
    std::vector<unsigned char> bytes = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    putBigEndian32(bytes, 13);
    const std::size_t typeAt = bytes.size();
    bytes.insert(bytes.end(), {'I', 'H', 'D', 'R'});
    putBigEndian32(bytes, width);
    putBigEndian32(bytes, height);
    bytes.insert(bytes.end(), {static_cast<unsigned char>(bitDepth),
                               static_cast<unsigned char>(colorType), 0, 0, 0});
    putBigEndian32(bytes, pngCrc32(&bytes[typeAt], bytes.size() - typeAt));
    return bytes;
}

} // namespace brevane_test
