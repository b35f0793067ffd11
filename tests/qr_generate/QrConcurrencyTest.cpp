#include "QrImage.h"

#include "support/ArbitraryBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using qr_test::QrImage;

TEST(QrConcurrency, ThreadsGenerateTheSameImagesAsOneThread)
{
    // Lengths that reach versions from 1 to 40. The threads start together
    // before anything else in this process has generated, so the first use
    // of libqrencode's tables happens concurrently too.
    std::vector<std::string> texts;
    for (std::size_t length = 1; length <= 900; length += 37)
        texts.push_back(brevane_test::randomText(length, static_cast<unsigned>(length)));

    constexpr int kThreads = 8;
    std::vector<std::vector<QrImage>> images(kThreads);
    std::atomic<int> waiting{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0)
                std::this_thread::yield();
            // Each thread walks the texts from a different start.
            for (std::size_t k = 0; k < texts.size(); ++k)
                images[t].push_back(qr_test::generateImage(texts[(k + t * 3) % texts.size()]));
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QrImage alone = qr_test::generateImage(texts[i]);
        ASSERT_TRUE(alone.ok);
        for (int t = 0; t < kThreads; ++t) {
            const std::size_t k = (i + texts.size() - (t * 3) % texts.size()) % texts.size();
            EXPECT_TRUE(images[t][k] == alone) << "thread " << t << ", text " << i;
        }
    }
}

} // namespace
