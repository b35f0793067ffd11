/*
 * Makes chosen allocations fail while QRGenerator runs, and checks what both GeneratorQR overloads
 * leave behind. Each call is reduced to an Outcome, and for the pixel overload also to which
 * outputs changed. Two tests let failEachAllocation go through a whole call; the other two pick
 * out single buffers by their exact size in bytes. The fixture first generates the same text
 * without a failure, which supplies the reference pixels and the module count those sizes depend
 * on.
 */
#include "QrImage.h"

#include "support/ArbitraryBytes.h"
#include "support/FailEachAllocation.h"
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

// What the pixel overload did with outputs that show what it wrote; a
// buffer handed out is freed.
struct PixelOutcome {
    Outcome outcome = Outcome::True;
    // The pointer and the three numbers still hold their starting values.
    bool untouched = false;
    // The pointer was set to null while the three numbers kept their values, so this and untouched
    // are never both true.
    bool onlyPixelsNulled = false;
};

PixelOutcome generatePixels(const std::string& text)
{
    unsigned char marker = 0;
    // A non-null start value that no allocation can return, so that an unchanged pointer, a null
    // and a new buffer can be told apart.
    unsigned char* pixels = &marker;
    long size = -7;
    int width = -8;
    int height = -9;
    PixelOutcome result;
    QRGenerator generator;
    try {
        result.outcome = generator.GeneratorQR(text, &pixels, &size, &width, &height, true)
                             ? Outcome::True
                             : Outcome::False;
    } catch (const std::bad_alloc&) {
        result.outcome = Outcome::BadAlloc;
    }
    const bool sizesUntouched = size == -7 && width == -8 && height == -9;
    result.untouched = pixels == &marker && sizesUntouched;
    result.onlyPixelsNulled = pixels == nullptr && sizesUntouched;
    // In the other outcomes pixels may still point to marker, which must not be passed to free.
    if (result.outcome == Outcome::True)
        std::free(pixels);
    return result;
}

Outcome generateFile(const std::string& text, const std::string& path)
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
        // The image has 8 pixels per module along each side: a width of 232 would mean 29 modules.
        modules = static_cast<std::size_t>(image.width / 8);
    }

    // The file written with alpha 200 holds the pixel image.
    bool fileHoldsImage(const std::string& path) const
    {
        PngHeader header;
        std::vector<unsigned char> rgba;
        // Three RGB bytes per pixel become four in RGBA. Checking the size first keeps the loop
        // within both buffers.
        if (!decodeRgba(path, header, rgba) || rgba.size() != image.rgb.size() / 3 * 4)
            return false;
        for (std::size_t p = 0; p < rgba.size() / 4; ++p) {
            if (rgba[4 * p] != image.rgb[3 * p] || rgba[4 * p + 1] != image.rgb[3 * p + 1] ||
                rgba[4 * p + 2] != image.rgb[3 * p + 2] || rgba[4 * p + 3] != 200)
                return false;
        }
        return true;
    }

    // The base64 sizes in the tests below are worked out for 40 bytes; another length here needs
    // other numbers there.
    const std::string text = brevane_test::randomText(40, 9);
    qr_test::QrImage image;
    std::size_t modules = 0;
};

TEST_F(QrAllocFailure, EveryAllocationOfThePixelOverload)
{
    const long allocations = failEachAllocation(
        [this] { return generatePixels(text); },
        [](const PixelOutcome& result, bool fired) {
            if (!fired) {
                EXPECT_EQ(result.outcome, Outcome::True);
                return;
            }
            // Unlike the file overload, this one must not report success once an allocation has
            // failed. A null pointer is accepted only together with false; after an exception all
            // outputs must be as they were.
            EXPECT_NE(result.outcome, Outcome::True);
            EXPECT_TRUE(result.untouched ||
                        (result.outcome == Outcome::False && result.onlyPixelsNulled))
                << nameOf(result.outcome);
        });
    EXPECT_GE(allocations, 3) << "fewer allocations than base64 text, symbol and image";
}

TEST_F(QrAllocFailure, EachBufferOfThePixelOverload)
{
    // Base64 turns each started group of 3 bytes into 4 characters: 40 bytes make 14 groups, hence
    // 56.
    const std::size_t base64Bytes = 56 + 1; // 40 bytes -> 56 characters and a terminator
    // A module covers 8 x 8 pixels, which is 192 bytes at 3 bytes per pixel. The width in modules
    // is squared for the whole image.
    const struct {
        std::size_t size;
        Outcome outcome;
        bool pixelsNulled;
    } cases[] = {
        {base64Bytes, Outcome::BadAlloc, false},
        {192 * modules * modules, Outcome::False, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes");
        const bool fired = runWithFailure(
            [&c] { return AllocationFailure::ofSize(c.size); },
            [this] { return generatePixels(text); },
            [&c](const PixelOutcome& result, bool) {
                EXPECT_EQ(result.outcome, c.outcome);
                EXPECT_TRUE(c.pixelsNulled ? result.onlyPixelsNulled : result.untouched);
            });
        // If no allocation had exactly this size, nothing would have failed and the case would
        // prove nothing.
        EXPECT_TRUE(fired);
    }
}

TEST_F(QrAllocFailure, EveryAllocationOfTheFileOverload)
{
    TempDir dir;
    const std::string path = dir.file("qr.png");
    failEachAllocation(
        [&] {
            // Removed before each run, so that a file from an earlier run is not taken for the
            // result of this one.
            std::remove(path.c_str());
            return generateFile(text, path);
        },
        [&](Outcome outcome, bool fired) {
            if (!fired) {
                EXPECT_EQ(outcome, Outcome::True);
            } else if (outcome == Outcome::True) {
                // libpng gets by without some of its buffers (it warns):
                // then the file must still be the whole image.
                EXPECT_TRUE(fileHoldsImage(path));
            } else if (outcome == Outcome::BadAlloc) {
                // An exception has to come before the file is opened. A plain false is not checked
                // here, as a failure during writing may leave part of a file.
                EXPECT_FALSE(fileExists(path));
            }
        });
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
        SCOPED_TRACE(testing::Message() << c.size << " bytes");
        const bool fired = runWithFailure(
            [&c] { return AllocationFailure::ofSize(c.size); },
            [&] { return generateFile(text, path); },
            [&](Outcome outcome, bool) {
                EXPECT_EQ(outcome, c.outcome);
                // The path is not cleared between cases, since none of them may create it.
                EXPECT_FALSE(fileExists(path));
            });
        EXPECT_TRUE(fired);
    }
}

} // namespace
