#include "Registration.h"

#include <benchmark/benchmark.h>

namespace bench {

namespace {

void runSide(benchmark::State& state, Run run, const Fixture* fixture)
{
    for (auto _ : state)
        if (!run(*fixture, nullptr))
            state.SkipWithError("the operation failed");
}

} // namespace

// Library and bare side by side for each operation and version, so that a
// ratio compares two runs made close together.
void registerOperationBenchmarks(const std::vector<Fixture>& fixtures)
{
    for (const Operation& operation : operations())
        for (const Fixture& fixture : fixtures) {
            const std::string suffix = "/v" + std::to_string(fixture.version);
            benchmark::RegisterBenchmark((std::string(operation.name) + "/library" + suffix).c_str(),
                                         runSide, operation.library, &fixture);
            benchmark::RegisterBenchmark((std::string(operation.name) + "/bare" + suffix).c_str(),
                                         runSide, operation.bare, &fixture);
        }
}

} // namespace bench
