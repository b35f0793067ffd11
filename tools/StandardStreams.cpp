#include "StandardStreams.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

void makeBinary(std::FILE* stream)
{
#ifdef _WIN32
    _setmode(_fileno(stream), _O_BINARY);
#else
    (void)stream;
#endif
}

} // namespace

bool readStandardInput(std::string& bytes)
{
    makeBinary(stdin);
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0)
        bytes.append(chunk, got);
    return !std::ferror(stdin);
}

bool writeStandardOutput(const void* bytes, std::size_t count)
{
    makeBinary(stdout);
    const bool written = std::fwrite(bytes, 1, count, stdout) == count;
    return std::fflush(stdout) == 0 && written;
}
