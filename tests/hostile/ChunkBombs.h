// The chunk-length and decompression bombs that every reader meets in the
// hostile-input tests.
#ifndef BREVANE_TEST_CHUNKBOMBS_H
#define BREVANE_TEST_CHUNKBOMBS_H

#include <string>
#include <vector>

namespace hostile_test {

struct HostileInput {
    std::string name;
    std::vector<unsigned char> bytes;
};

// Inputs that end before their image data: every reader gives false.
std::vector<HostileInput> chunkLengthBombs();

// 100 zTXt chunks of 7.8 MB of text each (8 KB each in the file), just
// below libpng's 8 MB chunk limit, before a valid 16 x 16 gray image:
// every reader decodes the image.
HostileInput compressedTextBomb();

// One call of a reader on an input, its result dropped and its buffer
// released; path names a file that holds the bytes.
struct Reader {
    const char* name;
    bool (*read)(const std::string& path, const std::vector<unsigned char>& bytes);
};
extern const Reader kReaders[4];

} // namespace hostile_test

#endif
