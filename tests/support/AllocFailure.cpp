#include "support/AllocFailure.h"

#include <malloc.h>

#include <cerrno>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}

namespace {

enum class Mode { Off, Countdown, Size };

thread_local Mode t_mode = Mode::Off;
thread_local long t_countdown = 0;
thread_local std::size_t t_size = 0;
thread_local bool t_fired = false;

bool shouldFail(std::size_t size)
{
    switch (t_mode) {
    case Mode::Off:
        return false;
    case Mode::Countdown:
        if (t_countdown-- > 0)
            return false;
        break;
    case Mode::Size:
        if (size != t_size)
            return false;
        break;
    }
    t_mode = Mode::Off;
    t_fired = true;
    errno = ENOMEM;
    return true;
}

} // namespace

extern "C" void* malloc(size_t size)
{
    return shouldFail(size) ? nullptr : __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size)
{
    return shouldFail(count * size) ? nullptr : __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, size_t size)
{
    return shouldFail(size) ? nullptr : __libc_realloc(block, size);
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
    return mallinfo2().uordblks;
}

} // namespace brevane_test
