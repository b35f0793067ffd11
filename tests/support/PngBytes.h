// PNG byte-level pieces the tests build and take apart files with.
#ifndef BREVANE_TEST_PNGBYTES_H
#define BREVANE_TEST_PNGBYTES_H

#include <cstddef>
#include <vector>

namespace brevane_test {

// CRC-32 as PNG chunks use it, over a chunk's type and data.
unsigned int pngCrc32(const unsigned char* bytes, std::size_t count);

// Samples per pixel for a PNG colour type; palette and gray count one.
int channelsOf(int colorType);

// Appends value as four big-endian bytes.
void putBigEndian32(std::vector<unsigned char>& out, unsigned int value);

// The four big-endian bytes at p.
unsigned int bigEndian32(const unsigned char* p);

// The 8-byte signature and the 25-byte IHDR chunk, CRC included, for a
// header of these fields, compression, filter and interlace 0.
std::vector<unsigned char> signatureAndHeader(unsigned int width, unsigned int height,
                                              int bitDepth, int colorType);

} // namespace brevane_test

#endif
