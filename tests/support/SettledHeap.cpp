#include "support/SettledHeap.h"

#include "support/AllocFailure.h"

#include <cstdlib>

namespace brevane_test {

namespace {

constexpr int kCachedPerSize = 7;        // glibc's default tcache count
constexpr std::size_t kSmallest = 24;    // request sizes of the first..
constexpr std::size_t kLargest = 1032;   // ..and last cached block size
constexpr std::size_t kSizeStep = 16;

} // namespace

std::size_t settledHeapBytes()
{
    // Taking kCachedPerSize blocks of a size empties its cache; freeing them
    // fills it with exactly that many.
    for (std::size_t size = kSmallest; size <= kLargest; size += kSizeStep) {
        void* blocks[kCachedPerSize];
        for (void*& block : blocks)
            block = std::malloc(size);
        for (void* block : blocks)
            std::free(block);
    }
    return heapBytesInUse();
}

} // namespace brevane_test
