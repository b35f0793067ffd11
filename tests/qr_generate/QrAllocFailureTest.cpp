#include "QrImage.h"

#include "support/AllocFailure.h"
#include "support/LeakCheck.h"
#include "support/PngFiles.h"
#include "support/TempDir.h"

#include <brevane/QRGenerator.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace brevane_test;

enum class Outcome { True, False, BadAlloc };

const char* nameOf(Outcome outcome)
{
    return outcome == Outcome::True ? "true" : outcome == Outcome::False ? "false" : "bad_alloc";
}

// The pixel overload with outputs that show what it wrote.
struct PixelCall {
    unsigned char marker = 0;
    unsigned char* pixels = &marker;
    long size = -7;
    int width = -8;
    int height = -9;

    Outcome run(const std::string& text)
    {
        pixels = &marker;
        size = -7;
        width = -8;
        height = -9;
        QRGenerator generator;
        try {
            return generator.GeneratorQR(text, &pixels, &size, &width, &height, true)
                       ? Outcome::True
                       : Outcome::False;
        } catch (const std::bad_alloc&) {
            return Outcome::BadAlloc;
        }
    }
    bool onlyPixelsNulled() const
    {
        return pixels == nullptr && size == -7 && width == -8 && height == -9;
    }
    bool untouched() const
    {
        return pixels == &marker && size == -7 && width == -8 && height == -9;
    }
};

Outcome runFile(const std::string& text, const std::string& path)
{
    QRGenerator generator;
    try {
        return generator.GeneratorQR(text, path, 200) ? Outcome::True : Outcome::False;
    } catch (const std::bad_alloc&) {
        return Outcome::BadAlloc;
    }
}

class QrAllocFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        // libqrencode keeps lookup tables from its first call on.
        image = qr_test::generateImage(text);
        ASSERT_TRUE(image.ok);
        modules = static_cast<std::size_t>(image.width / 8);
    }

    // The file written with alpha 200 holds the pixel image.
    bool fileHoldsImage(const std::string& path) const
    {
        PngHeader header;
        std::vector<unsigned char> rgba;
        if (!decodeRgba(path, header, rgba) || rgba.size() != image.rgb.size() / 3 * 4)
            return false;
        for (std::size_t p = 0; p < rgba.size() / 4; ++p) {
            if (rgba[4 * p] != image.rgb[3 * p] || rgba[4 * p + 1] != image.rgb[3 * p + 1] ||
                rgba[4 * p + 2] != image.rgb[3 * p + 2] || rgba[4 * p + 3] != 200)
                return false;
        }
        return true;
    }

    const std::string text = qr_test::randomBytes(40, 9);
    qr_test::QrImage image;
    std::size_t modules = 0;
};

TEST_F(QrAllocFailure, EveryAllocationOfThePixelOverload)
{
    for (long n = 0;; ++n) {
        PixelCall call;
        Outcome outcome = Outcome::True;
        bool fired = false;
        const long growth = heapGrowthOf([&] {
            AllocationFailure failure = AllocationFailure::after(n);
            outcome = call.run(text);
            fired = failure.fired();
            if (outcome == Outcome::True)
                std::free(call.pixels);
        });
        EXPECT_EQ(growth, 0) << "allocation " << n;
        if (!fired) {
            EXPECT_EQ(outcome, Outcome::True);
            EXPECT_GE(n, 3) << "fewer allocations than base64 text, symbol and image";
            break;
        }
        ASSERT_NE(outcome, Outcome::True) << "allocation " << n;
        EXPECT_TRUE(call.untouched() || (outcome == Outcome::False && call.onlyPixelsNulled()))
            << "allocation " << n << ", " << nameOf(outcome);
    }
}

TEST_F(QrAllocFailure, EachBufferOfThePixelOverload)
{
    const std::size_t base64Bytes = 56 + 1; // 40 bytes -> 56 characters and a terminator
    const struct {
        std::size_t size;
        Outcome outcome;
        bool pixelsNulled;
    } cases[] = {
        {base64Bytes, Outcome::BadAlloc, false},
        {192 * modules * modules, Outcome::False, true},
    };
    for (const auto& c : cases) {
        PixelCall call;
        const long growth = heapGrowthOf([&] {
            AllocationFailure failure = AllocationFailure::ofSize(c.size);
            EXPECT_EQ(call.run(text), c.outcome) << c.size << " bytes";
            EXPECT_TRUE(failure.fired());
        });
        EXPECT_TRUE(c.pixelsNulled ? call.onlyPixelsNulled() : call.untouched());
        EXPECT_EQ(growth, 0);
    }
}

TEST_F(QrAllocFailure, EveryAllocationOfTheFileOverload)
{
    TempDir dir;
    const std::string path = dir.file("qr.png");
    for (long n = 0;; ++n) {
        const std::size_t fdsBefore = openDescriptors();
        Outcome outcome = Outcome::True;
        bool fired = false;
        const long growth = heapGrowthOf([&] {
            std::remove(path.c_str());
            AllocationFailure failure = AllocationFailure::after(n);
            outcome = runFile(text, path);
            fired = failure.fired();
        });
        EXPECT_EQ(growth, 0) << "allocation " << n;
        EXPECT_EQ(openDescriptors(), fdsBefore) << "allocation " << n;
        if (!fired) {
            EXPECT_EQ(outcome, Outcome::True);
            break;
        }
        // libpng gets by without some of its buffers (it warns): then the
        // file must still be the whole image.
        if (outcome == Outcome::True)
            EXPECT_TRUE(fileHoldsImage(path)) << "allocation " << n;
        if (outcome == Outcome::BadAlloc)
            EXPECT_FALSE(fileExists(path)) << "allocation " << n;
    }
}

TEST_F(QrAllocFailure, EachImageOfTheFileOverloadOpensNoFile)
{
    TempDir dir;
    const std::string path = dir.file("qr.png");
    const struct {
        std::size_t size;
        Outcome outcome;
    } cases[] = {
        {56 + 1, Outcome::BadAlloc},                  // base64 text
        {192 * modules * modules, Outcome::False},    // RGB image
        {256 * modules * modules, Outcome::BadAlloc}, // RGBA image
    };
    for (const auto& c : cases) {
        const long growth = heapGrowthOf([&] {
            AllocationFailure failure = AllocationFailure::ofSize(c.size);
            EXPECT_EQ(runFile(text, path), c.outcome) << c.size << " bytes";
            EXPECT_TRUE(failure.fired());
        });
        EXPECT_FALSE(fileExists(path)) << c.size << " bytes";
        EXPECT_EQ(growth, 0);
    }
}

} // namespace
