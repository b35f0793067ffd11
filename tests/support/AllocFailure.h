// Makes one heap allocation fail on purpose. The test program's malloc,
// calloc and realloc replace the C library's for every library in the
// process (libpng, zbar, libqrencode, operator new), so a failure can be
// placed at any allocation that a call makes.
#ifndef BREVANE_TEST_ALLOCFAILURE_H
#define BREVANE_TEST_ALLOCFAILURE_H

#include <cstddef>

namespace brevane_test {

// The n-th allocation from now on this thread (0: the next one) fails.
void failAllocationAfter(long n);
// The next allocation of exactly size bytes on this thread fails.
void failAllocationOfSize(std::size_t size);
// Disarms; returns whether an allocation failed since arming.
bool disarmAllocationFailure();
// Bytes in use on the heap now; equal before and after a call that released
// everything it took.
std::size_t heapBytesInUse();
// Most heap bytes in use at once since the last resetHeapPeak, which starts
// the count again from the bytes in use then.
void resetHeapPeak();
std::size_t heapPeakBytes();

// Arms for the lifetime of a scope and disarms at its end.
class AllocationFailure {
public:
    static AllocationFailure after(long n) { failAllocationAfter(n); return AllocationFailure(); }
    static AllocationFailure ofSize(std::size_t size) { failAllocationOfSize(size); return AllocationFailure(); }
    ~AllocationFailure() { disarmAllocationFailure(); }
    // Whether the failure happened, disarming.
    bool fired() { return disarmAllocationFailure(); }

private:
    AllocationFailure() = default;
};

} // namespace brevane_test

#endif
