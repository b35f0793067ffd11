// PNG byte-level pieces the tests build and take apart files with.
#ifndef BREVANE_TEST_PNGBYTES_H
#define BREVANE_TEST_PNGBYTES_H

#include <cstddef>
#include <string>
#include <vector>

namespace brevane_test {

// CRC-32 as PNG chunks use it, over a chunk's type and data.
unsigned int pngCrc32(const unsigned char* bytes, std::size_t count);

// Samples per pixel for a PNG colour type; palette and gray count one.
int channelsOf(int colorType);

// Bytes of one row in PNG's own layout: width x channels x bitDepth bits,
// rounded up to whole bytes.
std::size_t pngRowBytes(unsigned int width, int colorType, int bitDepth);

// Appends value as four big-endian bytes.
void putBigEndian32(std::vector<unsigned char>& out, unsigned int value);

// The four big-endian bytes at p.
unsigned int bigEndian32(const unsigned char* p);

// The 8-byte signature and the 25-byte IHDR chunk, CRC included, for a
// header of these fields, compression, filter and interlace 0.
std::vector<unsigned char> signatureAndHeader(unsigned int width, unsigned int height,
                                              int bitDepth, int colorType);

struct Chunk {
    std::string type;
    std::size_t start = 0;  // offset of the length field
    std::size_t length = 0; // data bytes
};

// The chunks after the signature; false when they do not tile the bytes.
bool walkChunks(const std::vector<unsigned char>& png, std::vector<Chunk>& chunks);

// Recomputes every chunk's CRC, so that damage reaches past the CRC check.
void fixChunkCrcs(std::vector<unsigned char>& png);

// Arbitrary rows in PNG's own layout (randomBytes of the seed) with the
// unused low bits of each row's last byte cleared, since a decoder does not
// hand those back.
std::vector<unsigned char> arbitraryRows(unsigned int width, unsigned int height, int colorType,
                                         int bitDepth, unsigned seed);

} // namespace brevane_test

#endif
