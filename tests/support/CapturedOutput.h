// What a piece of code prints on a standard stream, caught at the file
// descriptor, where libpng's and the library's own output both arrive.
#ifndef BREVANE_TEST_CAPTUREDOUTPUT_H
#define BREVANE_TEST_CAPTUREDOUTPUT_H

#include <cstdio>
#include <functional>
#include <string>

namespace brevane_test {

// What action has written to stream's file descriptor by the time it
// returns. The bytes are read before stream is flushed here, so a line
// left in stdio's buffer does not count.
std::string capturedOutput(std::FILE* stream, const std::function<void()>& action);

} // namespace brevane_test

#endif
