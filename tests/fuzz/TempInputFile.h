// One file per process that holds the current input, for the readers that
// take a path. Rewritten for every input, removed at exit.
#ifndef BREVANE_FUZZ_TEMPINPUTFILE_H
#define BREVANE_FUZZ_TEMPINPUTFILE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace brevane_fuzz {

// Writes the bytes to the process's input file and returns its path.
const std::string& writeInputFile(const std::uint8_t* data, std::size_t size);

} // namespace brevane_fuzz

#endif
