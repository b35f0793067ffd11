// Encodings and decodings on several threads at once share nothing.
#include "MemoryPng.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace brevane_test;

constexpr int kThreads = 8;
constexpr int kRoundsPerThread = 20;

TEST(PngMemoryThreads, ConcurrentRoundTripsKeepTheirOwnImages)
{
    // Widths run from 20 to 27 and each image has its own seed, so a mix-up between threads shows
    // in the size or in the pixels. Thread 0 has 3 x 20 x 17 = 1020 bytes.
    std::vector<std::vector<unsigned char>> images;
    for (int t = 0; t < kThreads; ++t)
        images.push_back(randomBytes(3 * (20 + t) * 17, static_cast<unsigned int>(100 + t)));

    // Each thread's verdict, checked on the main thread.
    std::vector<int> roundsPassed(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it. Each thread writes only its
        // own element of roundsPassed, so no lock is needed.
        threads.emplace_back([&, t] {
            const unsigned int width = static_cast<unsigned int>(20 + t);
            for (int round = 0; round < kRoundsPerThread; ++round) {
                std::vector<unsigned char> png;
                DecodedImage decoded;
                if (encodeToMemory(images[t], width, 17, 2, 8, png) &&
                    decodeFromMemory(png, decoded) && decoded.width == width &&
                    decoded.height == 17 && decoded.pixels == images[t])
                    ++roundsPassed[t];
            }
        });
    }
    // The counts may be read only after every join, which also makes the threads' writes visible
    // here.
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(roundsPassed[t], kRoundsPerThread) << "thread " << t;
}

} // namespace
