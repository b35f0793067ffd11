// Contract checks for the fuzz targets. A broken promise must end the run
// the way a crash does, so that libFuzzer keeps the input that caused it.
#ifndef BREVANE_FUZZ_FUZZCHECK_H
#define BREVANE_FUZZ_FUZZCHECK_H

#include <cstdio>
#include <cstdlib>

namespace brevane_fuzz {

[[noreturn]] inline void contractBroken(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "contract broken: %s (%s:%d)\n", condition, file, line);
    std::abort();
}

} // namespace brevane_fuzz

#define FUZZ_REQUIRE(condition) \
    ((condition) ? (void)0 : brevane_fuzz::contractBroken(#condition, __FILE__, __LINE__))

#endif
