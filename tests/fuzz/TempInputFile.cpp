/*
 * Keeps one temporary file for the whole process and replaces its content on every call. The path
 * is chosen on the first call and stays the same, so a caller has to finish reading before the
 * next call overwrites the bytes.
 */
#include "TempInputFile.h"

#include "FuzzCheck.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace brevane_fuzz {

namespace {

// Unique among the fuzzing processes that share the temporary folder.
std::string makeInputPath()
{
    std::random_device random;
    const std::string name = "brevane-fuzz-" + std::to_string(random()) + "-" +
                             std::to_string(random()) + ".png";
    return (std::filesystem::temp_directory_path() / name).string();
}

struct InputFile {
    std::string path = makeInputPath();
    ~InputFile() { std::remove(path.c_str()); }
};

} // namespace

const std::string& writeInputFile(const std::uint8_t* data, std::size_t size)
{
    static const InputFile file;
    std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so a write that fails only then still shows in the check below.
    out.close();
    FUZZ_REQUIRE(out.good());
    return file.path;
}

} // namespace brevane_fuzz
