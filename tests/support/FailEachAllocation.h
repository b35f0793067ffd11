// The driver of the allocation-failure tests: a call is run with one of its
// heap allocations failing, and must give a clean failure and leave no heap
// bytes and no open file behind.
#ifndef BREVANE_TEST_FAILEACHALLOCATION_H
#define BREVANE_TEST_FAILEACHALLOCATION_H

#include "support/AllocFailure.h"
#include "support/OpenFiles.h"

#include <gtest/gtest.h>

namespace brevane_test {

// Far more than any call makes: reaching it means the call never runs out
// of allocations to fail.
constexpr long kMostAllocations = 5000;

// Heap bytes that step leaves allocated; 0 when it released all it took.
template <typename Step>
long long heapGrowthOf(Step step)
{
    const std::size_t before = heapBytesInUse();
    step();
    return static_cast<long long>(heapBytesInUse()) - static_cast<long long>(before);
}

// Runs call() with the failure that arm() sets up and hands its outcome to
// check(outcome, fired). call releases what the library handed out, or the
// outcome does when it is destroyed; after that the heap and the open files
// must be as before. A call that copies results calls
// disarmAllocationFailure() first, so that the failure cannot land in the
// test's own copy. Returns whether the failure happened.
template <typename Arm, typename Call, typename Check>
bool runWithFailure(Arm arm, Call call, Check check)
{
    const int filesBefore = openFileCount();
    bool fired = false;
    const long long growth = heapGrowthOf([&] {
        AllocationFailure failure = arm();
        const auto outcome = call();
        fired = failure.fired();
        check(outcome, fired);
    });
    EXPECT_EQ(growth, 0) << "heap bytes left behind";
    EXPECT_EQ(openFileCount(), filesBefore) << "files left open";
    return fired;
}

// Fails allocation n of call, for n = 0, 1, 2, ... until a call meets no
// failure (check sees fired false for that last one). Before that, call runs
// once unarmed, so that what libraries build on first use stays out of the
// counts. Returns the number of allocations the call makes.
template <typename Call, typename Check>
long failEachAllocation(Call call, Check check)
{
    call();
    for (long n = 0; n < kMostAllocations; ++n) {
        SCOPED_TRACE(testing::Message() << "allocation " << n << " fails");
        if (!runWithFailure([n] { return AllocationFailure::after(n); }, call, check))
            return n;
    }
    ADD_FAILURE() << "still allocating after " << kMostAllocations << " allocations";
    return kMostAllocations;
}

// The same for the first count allocations only, each of which must happen.
template <typename Call, typename Check>
void failFirstAllocations(long count, Call call, Check check)
{
    call();
    for (long n = 0; n < count; ++n) {
        SCOPED_TRACE(testing::Message() << "allocation " << n << " fails");
        EXPECT_TRUE(runWithFailure([n] { return AllocationFailure::after(n); }, call, check));
    }
}

} // namespace brevane_test

#endif
