#include "PngRows.h"

#include "support/AllocFailure.h"
#include "support/LeakCheck.h"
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
    const std::vector<unsigned char> rows = png_write_test::arbitraryRows(width, height, 6, 8, 3);
    TempDir dir;
    const std::string path = dir.file("image.png");

    long n = 0;
    for (;; ++n) {
        bool written = false;
        bool fired = false;
        const std::size_t fdsBefore = openDescriptors();
        const long growth = heapGrowthOf([&] {
            AllocationFailure failure = AllocationFailure::after(n);
            written = PNGHelper::WritePNG(path.c_str(), rows.data(),
                                          static_cast<long>(rows.size()), width, height, 6, 8);
            fired = failure.fired();
        });
        EXPECT_EQ(growth, 0) << "allocation " << n;
        EXPECT_EQ(openDescriptors(), fdsBefore) << "allocation " << n;
        if (!fired) {
            EXPECT_TRUE(written);
            break;
        }
        // libpng gets by without some buffers (it warns); the file must then
        // still hold the whole image.
        if (written) {
            PngHeader header;
            std::vector<unsigned char> decoded;
            EXPECT_TRUE(decodeRawRows(path, header, decoded) && decoded == rows)
                << "allocation " << n;
        }
    }
    EXPECT_GE(n, 3) << "fewer allocations than the file and libpng's two structures";
}

} // namespace
