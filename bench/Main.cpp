// Google Benchmark's main, with the fixtures of every version made first.
#include "Registration.h"

#include "support/FixtureDir.h"
#include "support/Versions.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv, so whatever is left is a mistake.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const bench::FixtureDir dir;
    std::vector<bench::Fixture> fixtures;
    for (int version : bench::kVersions)
        fixtures.push_back(bench::loadFixture(version, dir.path()));
    // Registration keeps pointers to the vector's elements, so the vector must be complete by now:
    // a later push_back could move them.
    bench::registerOperationBenchmarks(fixtures);
    bench::registerPairedBenchmarks(fixtures);
    bench::registerThreadScaling(fixtures);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
