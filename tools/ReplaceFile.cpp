#include "ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 100;
constexpr int kMostLinks = 40; // as Linux's own bound on a chain of links

std::string errnoReason(const char* fallback)
{
    return errno != 0 ? std::strerror(errno) : fallback;
}

// Writes and closes; the reason when any byte may be lost.
std::string writeAll(std::FILE* file, const void* bytes, std::size_t count)
{
    errno = 0;
    const bool written = std::fwrite(bytes, 1, count, file) == count && std::fflush(file) == 0;
    std::string reason = written ? std::string() : errnoReason("write error");
    if (std::fclose(file) != 0 && reason.empty())
        reason = errnoReason("write error");
    return reason;
}

// A new file beside target, opened exclusively ("x") so that no other
// file is ever overwritten.
std::FILE* createTemporary(const fs::path& target, fs::path& temporary)
{
    std::random_device seed;
    std::mt19937_64 names(seed());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = target;
        temporary += "." + std::to_string(names() % 1000000000ull) + ".tmp";
        errno = 0;
        if (std::FILE* file = std::fopen(temporary.string().c_str(), "wbx"))
            return file;
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

// Where a chain of links ends, whether or not a file is there yet: writing
// through a dangling link creates its target, as a plain open would.
bool followLinks(fs::path& path)
{
    std::error_code error;
    for (int hops = 0; hops < kMostLinks; ++hops) {
        if (!fs::is_symlink(path, error))
            return true;
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            return false;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return false;
}

} // namespace

std::string replaceFile(const std::string& path, const void* bytes, std::size_t count)
{
    std::error_code error;
    fs::path target = path;
    if (!followLinks(target))
        return "cannot follow the symbolic link";
    const fs::file_status status = fs::status(target, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        errno = 0;
        std::FILE* file = std::fopen(target.string().c_str(), "wb");
        return file ? writeAll(file, bytes, count) : errnoReason("cannot open");
    }

    fs::path temporary;
    std::FILE* file = createTemporary(target, temporary);
    if (!file)
        return errnoReason("cannot create a temporary file");
    std::string reason = writeAll(file, bytes, count);
    if (reason.empty() && fs::exists(status))
        fs::permissions(temporary, status.permissions(), error); // best effort
    if (reason.empty()) {
        fs::rename(temporary, target, error);
        if (error)
            reason = error.message();
    }
    if (!reason.empty())
        fs::remove(temporary, error);
    return reason;
}
