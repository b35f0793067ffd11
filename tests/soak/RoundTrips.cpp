/*
 * Runs numbered random round trips on several threads and reports progress, failures and refusals.
 * The workers share one counter that hands out trip numbers, so a fast thread takes more trips and
 * none is run twice. Tallies are atomics in one shared struct, and its mutex keeps printed lines
 * whole. The caller's thread joins the workers before it reads the final tallies.
 */
#include "Phases.h"

#include "RandomText.h"
#include "ResidentMemory.h"
#include "RoundTrip.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace brevane_soak {

namespace {

constexpr long kFailuresShown = 20;
constexpr long kProgressEvery = 5000; // trips

struct Shared {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::atomic<long> next{0};
    std::atomic<long> done{0};
    std::atomic<long> failures{0};
    std::atomic<long> refused{0};
    std::mutex print;
};

// A long run shows how far it got, in case it is cut short.
void printProgress(Shared& shared)
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                                         shared.start).count();
    const std::lock_guard<std::mutex> lock(shared.print);
    std::printf("  %ld trips, %ld failures, %ld refused, %.0f s, resident %ld KiB\n",
                shared.done.load(), shared.failures.load(), shared.refused.load(), seconds,
                residentKiB());
    std::fflush(stdout);
}

// Trip i's text comes from seed i, so a failure names all it needs.
void tripWorker(Shared& shared, long count, const std::string& path)
{
    // Each worker overshoots once: with count 10 and 3 threads, next ends at 13 and the numbers
    // 10, 11 and 12 are dropped.
    for (long i = shared.next++; i < count; i = shared.next++) {
        std::mt19937_64 random(static_cast<unsigned long long>(i));
        const std::string text = randomText(random);
        // Alpha is drawn from the same generator after the text, so swapping the two draws would
        // change what a seed stands for.
        const std::string failure = roundTrip(text, path, static_cast<unsigned char>(random()));
        // Each increment yields a distinct value, so exactly one worker sees a given multiple of
        // 5000 and prints the line.
        if (++shared.done % kProgressEvery == 0)
            printProgress(shared);
        if (failure.empty())
            continue;
        // Refusals and failures are tallied apart, and each kind prints only its own first 20.
        std::atomic<long>& tally = failure == kRefused ? shared.refused : shared.failures;
        if (tally++ < kFailuresShown) {
            const std::lock_guard<std::mutex> lock(shared.print);
            std::printf("  %s trip %ld (seed %ld, %zu bytes): %s\n",
                        failure == kRefused ? "refused" : "FAILED", i, i, text.size(),
                        failure.c_str());
        }
    }
}

} // namespace

long runRoundTrips(long count, unsigned threads, const std::string& folder)
{
    std::printf("round trips: %ld texts of 1 to %zu bytes on %u threads\n", count,
                kMaxTextBytes, threads);
    std::fflush(stdout);
    const long startKiB = residentKiB();
    Shared shared;
    std::vector<std::thread> workers;
    // Each thread gets its own file, trip-0.png, trip-1.png and so on, so workers never overwrite
    // each other's PNG.
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back(tripWorker, std::ref(shared), count,
                             folder + "/trip-" + std::to_string(t) + ".png");
    for (std::thread& worker : workers)
        worker.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - shared.start).count();
    std::printf("  %ld failures, %ld refused by the generator; %.1f s, %.1f trips/s; "
                "resident %ld KiB -> %ld KiB\n",
                shared.failures.load(), shared.refused.load(), seconds,
                static_cast<double>(count) / seconds, startKiB, residentKiB());
    // Refusals are left out, so they do not fail the run.
    return shared.failures;
}

} // namespace brevane_soak
