/*
 * Measures how throughput grows with the number of threads when each thread repeats a generate and
 * read round trip on one shared, read-only fixture. The library and bare sides are registered
 * under parallel names with the same thread counts, so that their scaling can be compared.
 */
#include "Registration.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace bench {

namespace {

// One round trip in memory: text to RGB, RGB to text.
void roundTrips(benchmark::State& state, Run generate, Run read, const Fixture* fixture)
{
    for (auto _ : state)
        if (!generate(*fixture, nullptr) || !read(*fixture, nullptr))
            state.SkipWithError("the round trip failed");
    // One item is one whole round trip, so the reported rate is round trips per second.
    state.SetItemsProcessed(state.iterations());
}

// 1, 2, 4, 8 threads and one per core.
void threadCounts(benchmark::internal::Benchmark* benchmark)
{
    for (int threads : {1, 2, 4, 8})
        benchmark->Threads(threads);
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the count is unknown; that, like any count up to 8,
    // adds no further run.
    if (cores > 8)
        benchmark->Threads(cores);
    // Rates must come from wall time, as CPU time would not show whether extra threads finish the
    // work sooner.
    benchmark->UseRealTime();
}

} // namespace

void registerThreadScaling(const std::vector<Fixture>& fixtures)
{
    const Operation* generate = findOperation("generate_rgb");
    const Operation* read = findOperation("read_pixels");
    for (const Fixture& fixture : fixtures) {
        // Two symbol sizes are enough here: each one is multiplied by all the thread counts.
        if (fixture.version != 8 && fixture.version != 40)
            continue;
        const std::string suffix = "/v" + std::to_string(fixture.version);
        benchmark::RegisterBenchmark(("round_trip/library" + suffix).c_str(), roundTrips,
                                     generate->library, read->library, &fixture)
            ->Apply(threadCounts);
        benchmark::RegisterBenchmark(("round_trip/bare" + suffix).c_str(), roundTrips,
                                     generate->bare, read->bare, &fixture)
            ->Apply(threadCounts);
    }
}

} // namespace bench
