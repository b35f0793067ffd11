/*
 * Runs the table of operations on several threads until a common deadline, while the calling
 * thread samples resident memory. The workers share atomic counters, a print lock and the
 * deadline, which is set before they start and only read after that. Once they are joined, the
 * counts, rates and memory growth are printed.
 */
#include "Phases.h"

#include "Operations.h"
#include "ResidentMemory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace brevane_soak {

namespace {

using Clock = std::chrono::steady_clock;
constexpr long kFailuresShown = 20;
constexpr auto kSampleEvery = std::chrono::seconds(1);

struct Shared {
    Clock::time_point end;
    std::vector<std::atomic<long>> done;
    std::atomic<long> failures{0};
    std::mutex print;
    explicit Shared(std::size_t operationCount) : done(operationCount) {}
};

// Each thread starts at another operation and goes round all of them.
void loadWorker(Shared& shared, unsigned index, const std::string& path)
{
    const auto& all = operations();
    std::mt19937_64 random(0x50A4 + index);
    // In a table of six, thread 7 starts at operation 1. The deadline is looked at between
    // operations, so one begun just before it still runs to its end.
    for (std::size_t op = index % all.size(); Clock::now() < shared.end;
         op = (op + 1) % all.size()) {
        const std::string failure = all[op].run(random, path);
        ++shared.done[op];
        // The old value is compared, so the first 20 failures are printed and later ones are only
        // counted.
        if (!failure.empty() && shared.failures++ < kFailuresShown) {
            const std::lock_guard<std::mutex> lock(shared.print);
            std::printf("  FAILED %s: %s\n", all[op].name, failure.c_str());
        }
    }
}

// Resident memory rises and falls with the images in flight, so growth is
// the highest sample of the second half against that of the first. The
// first tenth is left out: caches, libqrencode's tables and the
// allocator's arenas fill then.
void printMemory(const std::vector<long>& samples)
{
    // With 60 samples, warm is 6 and half is 33: samples 6 to 32 are set against 33 to 59.
    const std::size_t warm = samples.size() / 10;
    const std::size_t half = (warm + samples.size()) / 2;
    // Fewer than two samples would leave a range empty, and max_element would then return an
    // iterator that must not be dereferenced.
    if (half <= warm || half >= samples.size())
        return;
    const long first = *std::max_element(samples.begin() + static_cast<long>(warm),
                                          samples.begin() + static_cast<long>(half));
    const long second = *std::max_element(samples.begin() + static_cast<long>(half),
                                           samples.end());
    std::printf("  resident: highest %ld KiB in the first half, %ld KiB in the second; "
                "growth %+ld KiB (%zu samples)\n",
                first, second, second - first, samples.size());
}

} // namespace

long runMixedLoad(long seconds, unsigned threads, const std::string& folder)
{
    const auto& all = operations();
    std::printf("mixed load: %zu operations on %u threads for %ld s\n", all.size(), threads,
                seconds);
    std::fflush(stdout);
    Shared shared(all.size());
    shared.end = Clock::now() + std::chrono::seconds(seconds);
    std::vector<std::thread> workers;
    // std::ref is needed because thread arguments are copied and Shared cannot be. Each thread
    // gets its own file, so none overwrites a PNG that another is about to read back.
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back(loadWorker, std::ref(shared), t,
                             folder + "/load-" + std::to_string(t) + ".png");
    std::vector<long> samples;
    while (Clock::now() < shared.end) {
        std::this_thread::sleep_for(kSampleEvery);
        samples.push_back(residentKiB());
    }
    // The workers hold a reference to shared, so they must end before it does, and before the
    // totals are read.
    for (std::thread& worker : workers)
        worker.join();
    long total = 0;
    for (std::size_t op = 0; op < all.size(); ++op) {
        std::printf("  %-13s %9ld calls, %9.1f/s\n", all[op].name, shared.done[op].load(),
                    static_cast<double>(shared.done[op]) / static_cast<double>(seconds));
        total += shared.done[op];
    }
    std::printf("  %ld failures; %ld operations, %.1f/s\n", shared.failures.load(), total,
                static_cast<double>(total) / static_cast<double>(seconds));
    printMemory(samples);
    return shared.failures;
}

} // namespace brevane_soak
