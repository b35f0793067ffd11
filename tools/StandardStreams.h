// Standard input and output as byte streams: no text-mode translation, so
// PNG data and arbitrary texts pass through unchanged.
#ifndef BREVANE_TOOL_STANDARDSTREAMS_H
#define BREVANE_TOOL_STANDARDSTREAMS_H

#include <cstddef>
#include <cstdio>
#include <string>

// Switches a standard stream to binary where the platform distinguishes.
void makeBinary(std::FILE* stream);

// Writes and flushes; false when not every byte got out.
bool writeStandardOutput(const void* bytes, std::size_t count);

// Whether standard error is a terminal, where a person watches.
bool standardErrorIsTerminal();

// Flushes standard output; false when something written to it was lost.
bool standardOutputIntact();

#endif
