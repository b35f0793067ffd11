// Standard input and output as byte streams: no text-mode translation, so
// PNG data and arbitrary texts pass through unchanged.
#ifndef BREVANE_TOOL_STANDARDSTREAMS_H
#define BREVANE_TOOL_STANDARDSTREAMS_H

#include <cstddef>
#include <string>

// All bytes up to end of input; false on a read error.
bool readStandardInput(std::string& bytes);

// Writes and flushes; false when not every byte got out.
bool writeStandardOutput(const void* bytes, std::size_t count);

#endif
