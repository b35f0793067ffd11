// Leak checks for the allocation-failure tests: heap bytes and open file
// descriptors that a call leaves behind.
#ifndef BREVANE_TEST_LEAKCHECK_H
#define BREVANE_TEST_LEAKCHECK_H

#include "support/AllocFailure.h"

#include <dirent.h>

#include <cstddef>

namespace brevane_test {

// Heap bytes that step leaves allocated; 0 when it released all it took.
template <typename Step>
long heapGrowthOf(Step step)
{
    const std::size_t before = heapBytesInUse();
    step();
    return static_cast<long>(heapBytesInUse()) - static_cast<long>(before);
}

// Entries of /proc/self/fd; unchanged across a call that closed its files.
inline std::size_t openDescriptors()
{
    std::size_t count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

} // namespace brevane_test

#endif
