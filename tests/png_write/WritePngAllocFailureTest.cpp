#include "support/FailEachAllocation.h"
#include "support/PngBytes.h"
#include "support/PngFiles.h"
#include "support/TempDir.h"

#include <brevane/PNGHelper.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace brevane_test;

TEST(WritePngAllocFailure, EveryAllocationReleasesAndClosesEverything)
{
    // Wide enough that libpng and zlib make all their buffers.
    const int width = 300, height = 40;
    const std::vector<unsigned char> rows = arbitraryRows(width, height, 6, 8, 3);
    TempDir dir;
    const std::string path = dir.file("image.png");

    const long allocations = failEachAllocation(
        [&] {
            return PNGHelper::WritePNG(path.c_str(), rows.data(), static_cast<long>(rows.size()),
                                       width, height, 6, 8);
        },
        [&](bool written, bool fired) {
            if (!fired) {
                EXPECT_TRUE(written);
            } else if (written) {
                // libpng gets by without some buffers (it warns); the file
                // must then still hold the whole image.
                PngHeader header;
                std::vector<unsigned char> decoded;
                EXPECT_TRUE(decodeRawRows(path, header, decoded) && decoded == rows);
            }
        });
    EXPECT_GE(allocations, 3) << "fewer allocations than the file and libpng's two structures";
}

} // namespace
