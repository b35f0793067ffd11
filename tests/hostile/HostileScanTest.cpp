// QR reading of images crafted to cost the scanner time or memory.
#include "HostilePngs.h"

#include <brevane/QRReader.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace hostile_test;

double secondsToRead(const std::string& path, bool& found)
{
    const auto start = std::chrono::steady_clock::now();
    std::string text = "entry";
    found = QRReader().ReadQR(path, text);
    EXPECT_EQ(text, "") << path;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// 46000 x 46000 pixels declared, no row in the file: nothing to scan.
TEST(HostileScan, HeaderOnlyImageIsNotScanned)
{
    bool found = true;
    EXPECT_LT(secondsToRead(regressionFile("gray-46k-header-only.png"), found), 1.0);
    EXPECT_FALSE(found);
}

} // namespace
