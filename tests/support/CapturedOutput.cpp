/*
 * Points the stream's descriptor at a temporary file while the action runs, reads that file, then
 * restores the descriptor.
 */
#include "support/CapturedOutput.h"

#include "support/TempDir.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace brevane_test {

std::string capturedOutput(std::FILE* stream, const std::function<void()>& action)
{
    TempDir dir;
    const std::string path = dir.file("output.txt");
    const int descriptor = fileno(stream);
    // Text buffered earlier must reach its real destination, not the capture.
    std::fflush(stream);
    const int saved = dup(descriptor);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, descriptor);
    close(file);
    action();
    // Read as text: on Windows the printed line ends are \r\n.
    std::ifstream in(path);
    const std::string printed{std::istreambuf_iterator<char>(in), {}};
    // Flushed before the restore, so leftover text goes to the file.
    std::fflush(stream);
    dup2(saved, descriptor);
    close(saved);
    return printed;
}

} // namespace brevane_test
