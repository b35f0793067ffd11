// Leak checks for the allocation-failure tests: heap bytes and open file
// descriptors that a call leaves behind.
#ifndef BREVANE_TEST_LEAKCHECK_H
#define BREVANE_TEST_LEAKCHECK_H

#include "support/AllocFailure.h"

#include <dirent.h>
#include <pthread.h>

#include <cstddef>

namespace brevane_test {

// Heap growth of one run of step on a thread of its own. A thread keeps
// freed blocks in a private cache that counts as in use until the thread
// exits, so a call that released everything shows no growth only once its
// thread is gone. pthread_create takes nothing from the heap (std::thread
// would), and a first run sets up what any new thread costs. Arm the failure
// inside step: arming is per thread.
template <typename Step>
long heapGrowthOnThread(Step step)
{
    const auto runOnThread = [](Step& work) {
        pthread_t thread;
        const auto body = [](void* arg) -> void* {
            (*static_cast<Step*>(arg))();
            return nullptr;
        };
        if (pthread_create(&thread, nullptr, body, &work) == 0)
            pthread_join(thread, nullptr);
    };
    runOnThread(step);
    const std::size_t before = heapBytesInUse();
    runOnThread(step);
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
