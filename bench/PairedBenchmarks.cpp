#include "Registration.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Runs shorter than this are timed in batches, so that the clock's
// resolution and its own cost do not show in the ratio.
constexpr double kShortestBatchSeconds = 100e-6;

double secondsOf(Run run, const Fixture& fixture, int times)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < times; ++i)
        benchmark::DoNotOptimize(run(fixture, nullptr));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int batchSize(Run run, const Fixture& fixture)
{
    const double once = secondsOf(run, fixture, 1);
    return once >= kShortestBatchSeconds ? 1 : static_cast<int>(kShortestBatchSeconds / once) + 1;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Library and bare one right after the other, in turns, each pair giving
// one ratio: a burst of load from other work on a shared machine then
// falls on both sides of a pair, and the median drops the pairs that it
// split.
void runPaired(benchmark::State& state, const Operation* operation, const Fixture* fixture)
{
    const int batch = batchSize(operation->library, *fixture);
    std::vector<double> ratios, library, bare;
    bool libraryFirst = true;
    for (auto _ : state) {
        double first = secondsOf(libraryFirst ? operation->library : operation->bare, *fixture, batch);
        double second = secondsOf(libraryFirst ? operation->bare : operation->library, *fixture, batch);
        if (!libraryFirst)
            std::swap(first, second);
        libraryFirst = !libraryFirst;
        ratios.push_back(first / second);
        library.push_back(first / batch);
        bare.push_back(second / batch);
    }
    state.counters["ratio"] = median(ratios);
    state.counters["library_ns"] = median(library) * 1e9;
    state.counters["bare_ns"] = median(bare) * 1e9;
}

} // namespace

void registerPairedBenchmarks(const std::vector<Fixture>& fixtures)
{
    for (const Operation& operation : operations())
        for (const Fixture& fixture : fixtures)
            benchmark::RegisterBenchmark(
                ("paired/" + std::string(operation.name) + "/v" + std::to_string(fixture.version)).c_str(),
                runPaired, &operation, &fixture);
}

} // namespace bench
