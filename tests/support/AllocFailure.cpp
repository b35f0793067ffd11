/*
 * Replaces the allocation functions with versions that first ask shouldFail, then pass to glibc's
 * own and count the block's bytes. Arming sets thread-local state, so only the arming thread's
 * allocations can fail, while the byte counts cover the whole process.
 */
#include "support/AllocFailure.h"

#include <malloc.h>

#include <cerrno>

#include <atomic>

extern "C" {
// glibc's allocator under its internal names, which the replacements below can call without
// calling themselves.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

enum class Mode { Off, Countdown, Size };

thread_local Mode t_mode = Mode::Off;
thread_local long t_countdown = 0;
thread_local std::size_t t_size = 0;
thread_local bool t_fired = false;

// Bytes of all live blocks, counted here rather than asked of the allocator,
// whose per-thread caches hold freed blocks that it still reports as in use.
std::atomic<long long> g_liveBytes{0};
// Most live bytes since the last resetHeapPeak.
std::atomic<long long> g_peakBytes{0};

// A failed exchange reloads peak, so the loop ends once this value is stored or another thread has
// stored one at least as high.
void raisePeak(long long live)
{
    long long peak = g_peakBytes.load();
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
}

// Counts the usable size, not the requested one, because uncount can only ask the block itself and
// both must agree.
void* counted(void* block)
{
    if (block)
        raisePeak(g_liveBytes += static_cast<long long>(malloc_usable_size(block)));
    return block;
}

void uncount(void* block)
{
    if (block)
        g_liveBytes -= static_cast<long long>(malloc_usable_size(block));
}

bool shouldFail(std::size_t size)
{
    switch (t_mode) {
    case Mode::Off:
        return false;
    case Mode::Countdown:
        // With n = 2 the count reads 2, then 1, and both allocations pass; the third reads 0 and
        // fails.
        if (t_countdown-- > 0)
            return false;
        break;
    case Mode::Size:
        if (size != t_size)
            return false;
        break;
    }
    // Disarming here makes the failure happen once; later allocations succeed until armed again.
    t_mode = Mode::Off;
    t_fired = true;
    errno = ENOMEM;
    return true;
}

} // namespace

extern "C" void* malloc(size_t size)
{
    return shouldFail(size) ? nullptr : counted(__libc_malloc(size));
}

extern "C" void* calloc(size_t count, size_t size)
{
    return shouldFail(count * size) ? nullptr : counted(__libc_calloc(count, size));
}

extern "C" void* realloc(void* block, size_t size)
{
    if (shouldFail(size))
        return nullptr;
    // Uncounted first, since the block may be gone after the call and its size can no longer be
    // asked.
    uncount(block);
    void* moved = __libc_realloc(block, size);
    if (!moved && size != 0)
        counted(block); // the old block stays when the allocator fails
    return counted(moved);
}

extern "C" void* memalign(size_t alignment, size_t size)
{
    return shouldFail(size) ? nullptr : counted(__libc_memalign(alignment, size));
}

extern "C" void* aligned_alloc(size_t alignment, size_t size)
{
    // Goes through memalign so that the request is checked and counted once.
    return memalign(alignment, size);
}

extern "C" int posix_memalign(void** block, size_t alignment, size_t size)
{
    void* aligned = memalign(alignment, size);
    if (!aligned)
        return ENOMEM;
    *block = aligned;
    return 0;
}

extern "C" void free(void* block)
{
    uncount(block);
    __libc_free(block);
}

namespace brevane_test {

void failAllocationAfter(long n)
{
    t_fired = false;
    t_countdown = n;
    t_mode = Mode::Countdown;
}

void failAllocationOfSize(std::size_t size)
{
    t_fired = false;
    t_size = size;
    t_mode = Mode::Size;
}

bool disarmAllocationFailure()
{
    t_mode = Mode::Off;
    return t_fired;
}

std::size_t heapBytesInUse()
{
    return static_cast<std::size_t>(g_liveBytes.load());
}

void resetHeapPeak()
{
    g_peakBytes = g_liveBytes.load();
}

std::size_t heapPeakBytes()
{
    return static_cast<std::size_t>(g_peakBytes.load());
}

} // namespace brevane_test
