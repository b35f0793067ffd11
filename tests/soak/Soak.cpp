// Long runs that a test suite cannot afford: many random round trips, then
// a mixed load of every operation while resident memory is watched.
//   brevane_soak TRIPS TRIP-THREADS SECONDS LOAD-THREADS FOLDER [HOSTILE-FILE...]
// FOLDER takes the threads' scratch files. Exits 1 on any failure.
#include "Operations.h"
#include "Phases.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: %s TRIPS TRIP-THREADS SECONDS LOAD-THREADS FOLDER [HOSTILE-FILE...]\n",
                     argv[0]);
        return 2;
    }
    const long trips = std::atol(argv[1]);
    const auto tripThreads = static_cast<unsigned>(std::atoi(argv[2]));
    const long seconds = std::atol(argv[3]);
    const auto loadThreads = static_cast<unsigned>(std::atoi(argv[4]));
    const std::string folder = argv[5];
    brevane_soak::setHostileFiles(std::vector<std::string>(argv + 6, argv + argc));

    long failures = 0;
    if (trips > 0)
        failures += brevane_soak::runRoundTrips(trips, tripThreads, folder);
    if (seconds > 0)
        failures += brevane_soak::runMixedLoad(seconds, loadThreads, folder);
    std::printf("soak: %ld failures\n", failures);
    return failures == 0 ? 0 : 1;
}
