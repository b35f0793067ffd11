/*
 * Reads a file or standard input into a string in chunks, through one bounded loop for both. An
 * unopened file, a failed read and an input over the bound come back as an InputProblem.
 */
#include "InputBytes.h"

#include "StandardStreams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

InputProblem problem(const std::string& reason, bool tooLarge = false)
{
    InputProblem found;
    found.tooLarge = tooLarge;
    found.reason = reason;
    return found;
}

InputProblem readBounded(std::FILE* stream, unsigned long long maxBytes, std::string& bytes)
{
    char chunk[65536];
    for (;;) {
        // One byte past the bound is enough to know that the input is over it.
        const unsigned long long left = maxBytes - bytes.size();
        // With 10 bytes left this asks for 11; with none left it asks for 1, which tells an input
        // that just fits from one that is too large.
        const std::size_t wanted =
            left < sizeof chunk ? static_cast<std::size_t>(left) + 1 : sizeof chunk;
        const std::size_t got = std::fread(chunk, 1, wanted, stream);
        if (got == 0)
            break;
        // Refused before appending, so bytes never outgrows maxBytes and the subtraction above
        // can't wrap.
        if (bytes.size() + got > maxBytes)
            return problem("more than " + std::to_string(maxBytes) + " bytes", true);
        bytes.append(chunk, got);
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    if (std::ferror(stream))
        return problem(errno != 0 ? std::strerror(errno) : "read error");
    return {};
}

} // namespace

InputProblem readInputBytes(const std::string& name, unsigned long long maxBytes,
                            std::string& bytes)
{
    bytes.clear();
    errno = 0;
    if (name == kStandardInputName) {
        makeBinary(stdin);
        return readBounded(stdin, maxBytes, bytes);
    }
    const std::unique_ptr<std::FILE, FileClose> file(std::fopen(name.c_str(), "rb"));
    if (!file)
        return problem(std::strerror(errno));
    return readBounded(file.get(), maxBytes, bytes);
}
