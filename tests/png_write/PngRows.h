// Rows in PNG's own layout for the writer tests, and what a written file
// holds chunk by chunk.
#ifndef BREVANE_TEST_PNGROWS_H
#define BREVANE_TEST_PNGROWS_H

#include <string>
#include <vector>

namespace png_write_test {

// Bytes of one row: width * channels * bitDepth bits, rounded up.
std::size_t rowBytesOf(unsigned width, int colorType, int bitDepth);

// Arbitrary rows with the unused low bits of each row's last byte cleared,
// since a decoder does not hand those back.
std::vector<unsigned char> arbitraryRows(unsigned width, unsigned height, int colorType,
                                         int bitDepth, unsigned seed);

// The chunk types of a PNG file in order; empty when the signature is wrong.
std::vector<std::string> chunkTypesOf(const std::vector<unsigned char>& file);

} // namespace png_write_test

#endif
