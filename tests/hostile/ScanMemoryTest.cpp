// Heap that repeated QR readings of crafted images leave behind.
#include "HostilePngs.h"

#include "support/FailEachAllocation.h"

#include <brevane/QRReader.h>

#include <gtest/gtest.h>

namespace {

using namespace hostile_test;

// A dot grid once made the scanner lose a few hundred bytes on every call.
TEST(ScanMemory, DotGridLeavesNothingOverManyReadings)
{
    const std::string path = regressionFile("dot-grid-sq-leak.png");
    std::string text;
    QRReader().ReadQR(path, text); // first-use allocations of the C library
    const long long growth = brevane_test::heapGrowthOf([&] {
        for (int i = 0; i < 200; ++i) {
            std::string result;
            QRReader().ReadQR(path, result);
        }
    });
    EXPECT_EQ(growth, 0);
}

} // namespace
