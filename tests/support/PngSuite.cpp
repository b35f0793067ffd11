/*
 * Finds the suite's images on disk, reads their tab-separated manifest and loads the expected
 * pixels stored beside an image.
 */
#include "support/PngSuite.h"

#include "support/TempDir.h"

#include <fstream>
#include <sstream>

namespace brevane_test {

std::string pngSuiteDir()
{
    return std::string(BREVANE_TESTDATA_DIR) + "/pngsuite";
}

std::string pngSuitePath(const SuiteFile& file)
{
    return pngSuiteDir() + "/" + file.name;
}

std::vector<SuiteFile> readPngSuiteManifest()
{
    std::vector<SuiteFile> files;
    // A missing manifest is no error here: both getline calls fail and the list comes back empty.
    std::ifstream in(pngSuiteDir() + "/manifest.tsv");
    std::string line;
    std::getline(in, line); // column names
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream columns(line);
        for (std::string field; std::getline(columns, field, '\t');)
            fields.push_back(field);
        // Skips blank and short lines, so the indexes up to fields[9] below are valid.
        if (fields.size() < 10)
            continue;
        SuiteFile file;
        file.name = fields[0];
        file.ok = fields[8] == "ok";
        file.note = fields[9];
        // Sizes and types are parsed for valid files alone; the others keep their zeros.
        // std::stoul and std::stoi throw on a field that is not a number.
        if (file.ok) {
            file.width = static_cast<unsigned>(std::stoul(fields[1]));
            file.height = static_cast<unsigned>(std::stoul(fields[2]));
            file.channels = std::stoi(fields[3]);
            file.colorType = std::stoi(fields[4]);
            file.bitDepth = std::stoi(fields[5]);
        }
        files.push_back(file);
    }
    return files;
}

std::vector<unsigned char> expectedDecode(const SuiteFile& file)
{
    // Swaps the four-character extension: x.png with 4 channels reads x.expect.rgba, otherwise
    // x.expect.rgb.
    const std::string stem = file.name.substr(0, file.name.size() - 4); // ".png"
    return readFileBytes(pngSuiteDir() + "/" + stem +
                         (file.channels == 4 ? ".expect.rgba" : ".expect.rgb"));
}

} // namespace brevane_test
