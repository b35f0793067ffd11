// The inputs of every operation at one QR version, made once and shared by
// both sides of each comparison.
#ifndef BREVANE_BENCH_FIXTURE_H
#define BREVANE_BENCH_FIXTURE_H

#include <string>
#include <vector>

namespace bench {

struct Fixture {
    int version = 0;
    std::string text;                    // the caller's text
    std::string base64;                  // its base64 form, as put into the symbol
    std::vector<unsigned char> rgb;      // the generator's image, 3 bytes per pixel
    int side = 0;                        // image width and height, pixels
    std::vector<unsigned char> pngBytes; // rgb as an 8-bit RGB PNG in memory
    std::string pngFile;                 // path of the generator's RGBA PNG file
    std::string outFile;                 // path that the file-writing operations use
};

// Writes the files of version into dir (vN.png, the generator's RGBA file;
// vN.rgb, its RGB image; vN-rgb.png, the in-memory encoder's bytes), so that
// a later process can load them without making them. Throws when the text
// does not give that version.
void prepareFixtureFiles(int version, const std::string& dir);

// The inputs of version, images read from the files that
// prepareFixtureFiles wrote into dir, made first when missing.
Fixture loadFixture(int version, const std::string& dir);

} // namespace bench

#endif
