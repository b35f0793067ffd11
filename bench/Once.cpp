// One run of one operation, for the tools that watch a whole process:
// callgrind counts the instructions of brevane_bench_measured alone
// (--toggle-collect), massif takes the heap's peak. "check" runs both sides
// of every operation once and compares what they made.
#include "support/Fixture.h"
#include "support/FixtureDir.h"
#include "support/Operations.h"
#include "support/Versions.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(_MSC_VER)
#define BREVANE_BENCH_NOINLINE __declspec(noinline)
#else
#define BREVANE_BENCH_NOINLINE __attribute__((noinline))
#endif

// Kept out of line and unmangled, so that callgrind can name it.
extern "C" BREVANE_BENCH_NOINLINE bool brevane_bench_measured(bench::Run run,
                                                              const bench::Fixture& fixture)
{
    return run(fixture, nullptr);
}

namespace {

const char kUsage[] =
    "usage: brevane_bench_once prepare DIR\n"
    "       brevane_bench_once run OPERATION library|bare|none VERSION DIR\n"
    "       brevane_bench_once check\n";

int prepare(const std::string& dir)
{
    for (int version : bench::kVersions)
        bench::prepareFixtureFiles(version, dir);
    return 0;
}

// The first run sets up what the libraries make once per process (tables,
// the reader's locale), so that the measured run is a steady one. "none"
// loads the fixture only: its peak is the one to subtract.
int runOnce(const std::string& name, const std::string& side, int version, const std::string& dir)
{
    const bench::Operation* operation = bench::findOperation(name);
    if (!operation || (side != "library" && side != "bare" && side != "none")) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const bench::Fixture fixture = bench::loadFixture(version, dir);
    if (side == "none")
        return 0;
    const bench::Run run = side == "library" ? operation->library : operation->bare;
    if (!run(fixture, nullptr) || !brevane_bench_measured(run, fixture)) {
        std::fprintf(stderr, "%s/%s/v%d failed\n", name.c_str(), side.c_str(), version);
        return 1;
    }
    return 0;
}

// Both sides must make the same bytes: otherwise the comparison measures
// two different jobs.
int check()
{
    const bench::FixtureDir dir;
    int failures = 0;
    for (int version : bench::kVersions) {
        const bench::Fixture fixture = bench::loadFixture(version, dir.path());
        for (const bench::Operation& operation : bench::operations()) {
            std::string library, bare;
            const bool same = operation.library(fixture, &library) &&
                              operation.bare(fixture, &bare) &&
                              (!operation.sameOutput || library == bare);
            std::printf("%-22s v%-2d %s\n", operation.name, version,
                        !same ? "DIFFERENT" : operation.sameOutput ? "same" : "ran");
            failures += same ? 0 : 1;
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "prepare" && argc == 3)
        return prepare(argv[2]);
    if (command == "run" && argc == 6)
        return runOnce(argv[2], argv[3], std::atoi(argv[4]), argv[5]);
    if (command == "check" && argc == 2)
        return check();
    std::fputs(kUsage, stderr);
    return 2;
}
