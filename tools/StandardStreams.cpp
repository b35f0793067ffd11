/*
 * Thin wrappers over the C streams that hide the Windows differences and flush before judging
 * whether output got through.
 */
#include "StandardStreams.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

void makeBinary(std::FILE* stream)
{
#ifdef _WIN32
    _setmode(_fileno(stream), _O_BINARY);
#else
    (void)stream;
#endif
}

bool writeStandardOutput(const void* bytes, std::size_t count)
{
    makeBinary(stdout);
    const bool written = std::fwrite(bytes, 1, count, stdout) == count;
    // The flush stands first so that it runs even after a short write.
    return std::fflush(stdout) == 0 && written;
}

bool standardOutputIntact()
{
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

bool standardErrorIsTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}
