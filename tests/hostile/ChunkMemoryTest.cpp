// Peak heap of each reader on inputs whose chunks declare far more data than
// the file holds, or inflate to far more than they take.
#include "ChunkBombs.h"
#include "HostilePngs.h"

#include "support/AllocFailure.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace hostile_test;

constexpr unsigned long long kMiB = 1ull << 20;
// What a reader may take beyond the pixel block its header declares: the
// libpng structures, the zlib window, the scanner, and room for the
// colour chunks that libpng keeps (an ICC profile up to its 8 MB limit).
constexpr unsigned long long kAllowance = 16 * kMiB;

void expectBoundedPeak(const HostileInput& input, const brevane_test::TempDir& dir)
{
    const std::string path = dir.file("input.png");
    brevane_test::writeFileBytes(path, input.bytes);
    const unsigned long long bound = declaredPixelBytes(input.bytes) + kAllowance;
    for (const Reader& reader : kReaders) {
        brevane_test::resetHeapPeak();
        const unsigned long long before = brevane_test::heapBytesInUse();
        reader.read(path, input.bytes);
        const unsigned long long peak = brevane_test::heapPeakBytes() - before;
        EXPECT_LT(peak, bound) << input.name << ", " << reader.name << ": peak " << peak / kMiB
                               << " MiB";
    }
}

TEST(ChunkMemory, LengthBombsTakeNoMoreThanTheDeclaredPixels)
{
    brevane_test::TempDir dir;
    for (const HostileInput& input : chunkLengthBombs())
        expectBoundedPeak(input, dir);
}

TEST(ChunkMemory, CompressedTextsAreNotInflated)
{
    brevane_test::TempDir dir;
    expectBoundedPeak(compressedTextBomb(), dir);
}

} // namespace
