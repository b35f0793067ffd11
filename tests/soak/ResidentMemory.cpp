#include "ResidentMemory.h"

#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace brevane_soak {

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long sizePages = 0;
    long residentPages = 0;
    if (statm >> sizePages >> residentPages)
        return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
    // No /proc: the peak is the best that POSIX offers.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace brevane_soak
