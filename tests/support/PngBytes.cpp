/*
 * Builds PNG headers and rows and edits chunks in memory, without libpng. The big-endian helpers
 * and pngCrc32 serve both directions: signatureAndHeader writes a chunk with them, while
 * walkChunks finds chunks so that fixChunkCrcs can write their checksums again.
 */
#include "support/PngBytes.h"

#include "support/ArbitraryBytes.h"

namespace brevane_test {

unsigned int pngCrc32(const unsigned char* bytes, std::size_t count)
{
    // Bitwise, not table-driven: test files are small.
    unsigned int crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial
        // is applied only for a set bit.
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

std::size_t pngRowBytes(unsigned int width, int colorType, int bitDepth)
{
    const std::size_t bits = static_cast<std::size_t>(width) *
                             static_cast<std::size_t>(channelsOf(colorType)) *
                             static_cast<std::size_t>(bitDepth);
    // A 1-bit gray row 5 pixels wide has 5 bits, and (5 + 7) / 8 gives 1 byte.
    return (bits + 7) / 8;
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
    // The CRC covers type and data but not the length field, so its start is remembered here.
    const std::size_t typeAt = bytes.size();
    bytes.insert(bytes.end(), {'I', 'H', 'D', 'R'});
    putBigEndian32(bytes, width);
    putBigEndian32(bytes, height);
    bytes.insert(bytes.end(), {static_cast<unsigned char>(bitDepth),
                               static_cast<unsigned char>(colorType), 0, 0, 0});
    putBigEndian32(bytes, pngCrc32(&bytes[typeAt], bytes.size() - typeAt));
    return bytes;
}

bool walkChunks(const std::vector<unsigned char>& png, std::vector<Chunk>& chunks)
{
    chunks.clear();
    std::size_t at = 8;
    while (at < png.size()) {
        // 12 bytes are the length, type and CRC fields, the least a chunk can take.
        if (png.size() - at < 12)
            return false;
        Chunk chunk;
        chunk.start = at;
        chunk.length = bigEndian32(&png[at]);
        chunk.type.assign(png.begin() + static_cast<long>(at) + 4,
                          png.begin() + static_cast<long>(at) + 8);
        // Subtracting from what remains cannot wrap, as the check above ensures at least 12 bytes.
        // For a lone IHDR in a 33-byte file, 33 - 8 - 12 = 13 just fits its 13 data bytes.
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
    // The result is ignored on purpose of use with damaged files: chunks found before the break
    // still get their CRCs.
    walkChunks(png, chunks);
    for (const Chunk& chunk : chunks) {
        const std::size_t crcAt = chunk.start + 8 + chunk.length;
        const unsigned int crc = pngCrc32(&png[chunk.start + 4], chunk.length + 4);
        for (int i = 0; i < 4; ++i)
            png[crcAt + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    }
}

std::vector<unsigned char> arbitraryRows(unsigned int width, unsigned int height, int colorType,
                                         int bitDepth, unsigned seed)
{
    const std::size_t rowBytes = pngRowBytes(width, colorType, bitDepth);
    const std::size_t usedBits = static_cast<std::size_t>(width) *
                                 static_cast<std::size_t>(channelsOf(colorType)) *
                                 static_cast<std::size_t>(bitDepth);
    const unsigned spareBits = static_cast<unsigned>(rowBytes * 8 - usedBits);
    std::vector<unsigned char> rows = randomBytes(rowBytes * height, seed);
    for (std::size_t y = 0; y < height; ++y)
        rows[(y + 1) * rowBytes - 1] &= static_cast<unsigned char>(0xFF << spareBits);
    return rows;
}

} // namespace brevane_test
