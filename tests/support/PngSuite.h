// The public PngSuite images and their manifest (see the folder's README):
// one entry per file, and the expected 8-bit decode of each valid one.
#ifndef BREVANE_TEST_PNGSUITE_H
#define BREVANE_TEST_PNGSUITE_H

#include <string>
#include <vector>

namespace brevane_test {

struct SuiteFile {
    std::string name;
    unsigned width = 0;  // pixels; 0 for corrupt files
    unsigned height = 0; // pixels
    int channels = 0;    // 3 or 4 in the expected decode
    int colorType = 0;
    int bitDepth = 0;
    bool ok = false;     // false: a decoder must reject the file
    std::string note;    // for corrupt files: what is wrong and where
};

std::string pngSuiteDir();
std::string pngSuitePath(const SuiteFile& file);

// Every manifest row; empty when the images are not there.
std::vector<SuiteFile> readPngSuiteManifest();

// The expected decode: R G B (A) per pixel, rows without gap.
std::vector<unsigned char> expectedDecode(const SuiteFile& file);

} // namespace brevane_test

#endif
