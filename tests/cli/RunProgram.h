// Runs a program as a child process with pipes on all three standard
// streams, feeding it input and collecting what it writes.
#ifndef BREVANE_TEST_RUNPROGRAM_H
#define BREVANE_TEST_RUNPROGRAM_H

#include <string>
#include <vector>

namespace brevane_test {

struct ProgramResult {
    // 128 + signal number when killed by a signal; on Windows, a crash's
    // exception code.
    int exitStatus = -1;
    long peakKilobytes = 0; // the child's largest resident set, where known
    std::string out;
    std::string err;
};

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input = {});

} // namespace brevane_test

#endif
