// A dot grid made the scanner's SQ-code decoder lose a few hundred bytes on
// every call. Read under the leak checkers of the sanitizer build and
// valgrind, which are no longer told to overlook losses inside the scanner.
#include "HostilePngs.h"

#include <brevane/QRReader.h>

#include <gtest/gtest.h>

namespace {

TEST(DotGridScan, ReadsAsNoSymbolAndLosesNothing)
{
    std::string text = "entry";
    EXPECT_FALSE(QRReader().ReadQR(hostile_test::regressionFile("dot-grid-sq-leak.png"), text));
    EXPECT_EQ(text, "");
}

} // namespace
