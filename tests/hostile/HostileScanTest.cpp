// QR reading of images crafted to cost the scanner time. Timed, so not run
// under valgrind.
#include "HostilePngs.h"

#include "support/PngBytes.h"
#include "support/TempDir.h"

#include <brevane/QRReader.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <new>
#include <vector>

namespace {

using namespace hostile_test;

// Seconds a hostile image may take to read. The sanitizers' bookkeeping of
// a 2 GB block alone takes about half a second; before the fixes these
// images took from 20 s to minutes.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double kBudgetSeconds = 5.0;
#else
constexpr double kBudgetSeconds = 1.0;
#endif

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
#if SIZE_MAX <= UINT32_MAX
    // The 2 GB image may not fit a 32-bit process: the reader then throws,
    // as its contract says when memory runs out. Where the block can be had
    // (a 32-bit process on a 64-bit kernel has 4 GB of address space), no
    // row decodes and nothing is scanned. Either way, quickly.
    std::string text;
    const auto start = std::chrono::steady_clock::now();
    try {
        EXPECT_FALSE(QRReader().ReadQR(regressionFile("gray-46k-header-only.png"), text));
    } catch (const std::bad_alloc&) {
    }
    EXPECT_EQ(text, "");
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
              kBudgetSeconds);
    return;
#endif
    bool found = true;
    EXPECT_LT(secondsToRead(regressionFile("gray-46k-header-only.png"), found), kBudgetSeconds);
    EXPECT_FALSE(found);
}

// The same with Adam7 interlacing, whose passes each write only some pixels
// of a row: 20000 x 20000 gray (400 MB) declared, not a pixel delivered.
TEST(HostileScan, InterlacedHeaderOnlyImageIsNotScanned)
{
    std::vector<unsigned char> png = brevane_test::signatureAndHeader(20000, 20000, 8, 0);
    constexpr std::size_t kInterlaceAt = 8 + 8 + 12; // signature, IHDR length and type, fields
    constexpr std::size_t kTypeAt = 12;
    png[kInterlaceAt] = 1;
    png.resize(png.size() - 4);
    brevane_test::putBigEndian32(png, brevane_test::pngCrc32(&png[kTypeAt], png.size() - kTypeAt));
    appendChunk(png, "IDAT", {0x78, 0x9c}, 1000);
    brevane_test::TempDir dir;
    const std::string path = dir.file("interlaced.png");
    brevane_test::writeFileBytes(path, png);

    bool found = true;
    EXPECT_LT(secondsToRead(path, found), kBudgetSeconds);
    EXPECT_FALSE(found);
}

// One dark run of 1,000,000 pixels: minutes in the scanner's SQ-code
// decoder, which the reader no longer enables.
TEST(HostileScan, MillionPixelBlackRowReadsQuickly)
{
    bool found = true;
    EXPECT_LT(secondsToRead(regressionFile("black-run-1m-sq-quadratic.png"), found),
              kBudgetSeconds);
    EXPECT_FALSE(found);

    const int width = 1000000;
    const std::vector<unsigned char> black(3 * static_cast<std::size_t>(width), 0);
    std::string text;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(QRReader().ReadQR(black.data(), static_cast<int>(black.size()), width, 1, text));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
              kBudgetSeconds);
}

} // namespace
