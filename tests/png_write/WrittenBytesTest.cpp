// The exact bytes of written files, pinned by digest. Every target writes
// the same bytes for the same input; a change of the writer's settings, or a
// target whose libpng or zlib compresses differently, shows here.
#include "support/ArbitraryBytes.h"
#include "support/PngBytes.h"
#include "support/TempDir.h"

#include <brevane/PNGHelper.h>
#include <brevane/QRGenerator.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace brevane_test;

// 64-bit FNV-1a of the whole file: not a secure hash, but any change of a
// byte or of the length changes it.
std::uint64_t fnv1a64(const std::vector<unsigned char>& bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Smooth rows compress, so the filter and deflate choices show in the bytes.
std::vector<unsigned char> gradientRows(unsigned width, unsigned height, unsigned channels)
{
    std::vector<unsigned char> rows;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            for (unsigned c = 0; c < channels; ++c)
                rows.push_back(static_cast<unsigned char>(x * 3 + y * 5 + c * 70));
    return rows;
}

struct WrittenImage {
    const char* name;
    unsigned width;  // pixels
    unsigned height; // pixels
    int colorType;
    int bitDepth;
    bool gradient; // else arbitrary rows of seed 1
    std::size_t fileBytes;
    std::uint64_t digest;
};

const WrittenImage kImages[] = {
    {"gradient-rgb8", 64, 48, 2, 8, true, 355, 0x07e859371b8b322full},
    {"gradient-rgba8", 40, 40, 6, 8, true, 293, 0xe72f6b97ce248306ull},
    {"arbitrary-gray1", 33, 7, 0, 1, false, 107, 0xede41c0832a9917dull},
    {"arbitrary-gray-alpha16", 9, 5, 4, 16, false, 253, 0x99c5e15887ac207cull},
    {"arbitrary-rgb16", 17, 3, 2, 16, false, 377, 0x8a05505c7ba5cdb9ull},
};

TEST(WrittenBytes, WritePngFilesMatchTheirDigests)
{
    TempDir dir;
    for (const WrittenImage& image : kImages) {
        const std::vector<unsigned char> rows =
            image.gradient
                ? gradientRows(image.width, image.height, image.colorType == 6 ? 4 : 3)
                : arbitraryRows(image.width, image.height, image.colorType, image.bitDepth, 1);
        const std::string path = dir.file(std::string(image.name) + ".png");
        ASSERT_TRUE(PNGHelper::WritePNG(path.c_str(), rows.data(), static_cast<long>(rows.size()),
                                        static_cast<int>(image.width),
                                        static_cast<int>(image.height), image.colorType,
                                        image.bitDepth))
            << image.name;
        const std::vector<unsigned char> file = readFileBytes(path);
        EXPECT_EQ(file.size(), image.fileBytes) << image.name;
        EXPECT_EQ(fnv1a64(file), image.digest) << image.name << std::hex << " 0x" << fnv1a64(file);
    }
}

struct WrittenSymbol {
    std::string text;
    unsigned char alpha;
    std::size_t fileBytes;
    std::uint64_t digest;
};

TEST(WrittenBytes, QrCodeFilesMatchTheirDigests)
{
    const WrittenSymbol symbols[] = {
        {"Brevane", 255, 1011, 0x7f7c39a236ddebd8ull},
        {"https://example.org/a/path?with=query&and=more", 128, 2668, 0x2ff280720c39276aull},
        {allByteValues(), 0, 9378, 0x7c8d5a322f0c74aaull},
        {std::string(900, 'x'), 255, 28967, 0xf3283d9cd2604061ull},
    };
    TempDir dir;
    int index = 0;
    for (const WrittenSymbol& symbol : symbols) {
        ++index;
        const std::string path = dir.file("qr" + std::to_string(index) + ".png");
        QRGenerator generator;
        ASSERT_TRUE(generator.GeneratorQR(symbol.text, path, symbol.alpha)) << index;
        const std::vector<unsigned char> file = readFileBytes(path);
        EXPECT_EQ(file.size(), symbol.fileBytes) << "symbol " << index;
        EXPECT_EQ(fnv1a64(file), symbol.digest)
            << "symbol " << index << std::hex << " 0x" << fnv1a64(file);
    }
}

} // namespace
