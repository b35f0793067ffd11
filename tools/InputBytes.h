// The whole of one input in memory, read once from whatever it is: a file,
// a pipe, a terminal or a device. Nothing is read a second time, so a pipe
// that can be read only once decodes like a file.
#ifndef BREVANE_TOOL_INPUTBYTES_H
#define BREVANE_TOOL_INPUTBYTES_H

#include <string>

constexpr const char* kStandardInputName = "-";

struct InputProblem {
    bool tooLarge = false; // more than the bytes allowed
    std::string reason;    // empty when the input was read whole
};

// name "-" is standard input. Reads at most maxBytes bytes; an input that
// holds more is refused, so that memory stays bounded.
InputProblem readInputBytes(const std::string& name, unsigned long long maxBytes,
                            std::string& bytes);

#endif
