/*
 * Counts the entries of /proc/self/fd, including the one the walk itself holds open, which cancels
 * out when two counts are compared.
 */
#include "support/OpenFiles.h"

#include <filesystem>
#include <system_error>

namespace brevane_test {

int openFileCount()
{
    std::error_code error;
    std::filesystem::directory_iterator entries("/proc/self/fd", error);
    if (error)
        return -1;
    int count = 0;
    for (const auto& entry : entries) {
        (void)entry;
        ++count;
    }
    return count;
}

} // namespace brevane_test
