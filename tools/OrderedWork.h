// Work on many items on several threads, with the results handed on in
// the items' order, as soon as each one and all before it are done.
#ifndef BREVANE_TOOL_ORDEREDWORK_H
#define BREVANE_TOOL_ORDEREDWORK_H

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

// work(i) must not throw. emit(i, result) runs on the calling thread, in
// order; when it returns false, no new item is started and false comes back.
template <typename Result>
bool runInTurn(std::size_t count, const std::function<Result(std::size_t)>& work,
               const std::function<bool(std::size_t, Result&)>& emit)
{
    for (std::size_t i = 0; i < count; ++i) {
        Result result = work(i);
        if (!emit(i, result))
            return false;
    }
    return true;
}

template <typename Result>
bool runInOrder(std::size_t count, unsigned threads,
                const std::function<Result(std::size_t)>& work,
                const std::function<bool(std::size_t, Result&)>& emit)
{
    if (threads <= 1 || count <= 1)
        return runInTurn(count, work, emit);

    std::vector<std::optional<Result>> done(count);
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    const auto worker = [&] {
        for (std::size_t i; !stop && (i = next++) < count;) {
            Result result = work(i);
            {
                const std::lock_guard<std::mutex> lock(mutex);
                done[i] = std::move(result);
            }
            ready.notify_all();
        }
    };
    std::vector<std::thread> pool;
    // Reserved so that no reallocation can throw once threads run.
    pool.reserve(threads < count ? threads : count);
    for (unsigned t = 0; t < threads && t < count; ++t) {
        try {
            pool.emplace_back(worker);
        } catch (const std::system_error&) {
            break; // out of threads or memory for stacks: fewer will do
        }
    }
    if (pool.empty())
        return runInTurn(count, work, emit);

    bool emitted = true;
    for (std::size_t i = 0; i < count && emitted; ++i) {
        std::unique_lock<std::mutex> lock(mutex);
        ready.wait(lock, [&] { return done[i].has_value(); });
        Result result = std::move(*done[i]);
        done[i].reset();
        lock.unlock();
        emitted = emit(i, result);
    }
    stop = true;
    for (std::thread& thread : pool)
        thread.join();
    return emitted;
}

#endif
