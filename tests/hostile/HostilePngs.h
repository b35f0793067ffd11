// Small hostile PNG inputs, made in the test or kept as files, and what
// their headers declare.
#ifndef BREVANE_TEST_HOSTILEPNGS_H
#define BREVANE_TEST_HOSTILEPNGS_H

#include <string>
#include <vector>

namespace hostile_test {

// Path of a file in tests/fuzz/regressions.
std::string regressionFile(const std::string& name);

// Appends one chunk whose length field says declaredLength, followed by
// data and, when data holds the whole chunk, its CRC.
void appendChunk(std::vector<unsigned char>& png, const char* type,
                 const std::vector<unsigned char>& data, unsigned declaredLength);
void appendChunk(std::vector<unsigned char>& png, const char* type,
                 const std::vector<unsigned char>& data);

// zlib's compression of bytes, as IDAT and zTXt chunks hold it.
std::vector<unsigned char> deflated(const std::vector<unsigned char>& bytes);

// A 1 x 1 gray IHDR, then a chunk of this type whose length field says
// 2^31 - 1, then end of file.
std::vector<unsigned char> chunkLengthBomb(const char* type);

// A 16 x 16 gray image whose IHDR is followed by count zTXt chunks of
// inflatedBytes letters each, then its image data and IEND.
std::vector<unsigned char> manyCompressedTexts(unsigned count, unsigned long inflatedBytes);

// The pixel bytes that the IHDR of png declares: width * height * 4, an
// upper bound for every reader's block.
unsigned long long declaredPixelBytes(const std::vector<unsigned char>& png);

} // namespace hostile_test

#endif
