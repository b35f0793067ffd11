// Heap use that two measurements can compare even when the code in between
// made and freed many small blocks. glibc keeps up to 7 freed small blocks
// per size in a per-thread cache and still counts them as in use, so the
// plain count shifts with whatever the cache happened to keep.
#ifndef BREVANE_TEST_SETTLEDHEAP_H
#define BREVANE_TEST_SETTLEDHEAP_H

#include <cstddef>

namespace brevane_test {

// Fills this thread's cache of freed small blocks to the brim, then returns
// heapBytesInUse(): equal before and after a call that released all it took.
// Call it with no allocation failure armed.
std::size_t settledHeapBytes();

} // namespace brevane_test

#endif
