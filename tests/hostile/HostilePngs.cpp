/*
 * Builds PNG files byte by byte, so that a chunk's length field can disagree with the data behind
 * it. The builders start from a signature and IHDR and add the rest through appendChunk, which
 * writes length, type, data and CRC in file order. Nothing here checks that the result is a valid
 * PNG.
 */
#include "HostilePngs.h"

#include "support/PngBytes.h"

#include <zlib.h>

#include <cstring>

namespace hostile_test {

using brevane_test::bigEndian32;
using brevane_test::pngCrc32;
using brevane_test::putBigEndian32;

std::string regressionFile(const std::string& name)
{
    return std::string(BREVANE_REGRESSIONS_DIR) + "/" + name;
}

void appendChunk(std::vector<unsigned char>& png, const char* type,
                 const std::vector<unsigned char>& data, unsigned declaredLength)
{
    putBigEndian32(png, declaredLength);
    // An index, not a pointer, because the inserts below may move the vector's storage. The CRC
    // covers type and data but not the length field, so it starts here.
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    if (declaredLength == data.size())
        putBigEndian32(png, pngCrc32(&png[typeAt], png.size() - typeAt));
}

void appendChunk(std::vector<unsigned char>& png, const char* type,
                 const std::vector<unsigned char>& data)
{
    appendChunk(png, type, data, static_cast<unsigned>(data.size()));
}

std::vector<unsigned char> chunkLengthBomb(const char* type)
{
    std::vector<unsigned char> png = brevane_test::signatureAndHeader(1, 1, 8, 0);
    // No data follows the type, so the declared length differs from the size 0 and no CRC is
    // written either.
    appendChunk(png, type, {}, 0x7FFFFFFFu);
    return png;
}

std::vector<unsigned char> deflated(const std::vector<unsigned char>& bytes)
{
    // The largest size the output can need; compress2 then sets size to the bytes really written,
    // and the resize below cuts off the rest.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<unsigned char> out(size);
    compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9);
    out.resize(size);
    return out;
}

std::vector<unsigned char> manyCompressedTexts(unsigned count, unsigned long inflatedBytes)
{
    constexpr unsigned kSide = 16; // pixels
    std::vector<unsigned char> png = brevane_test::signatureAndHeader(kSide, kSide, 8, 0);
    // Keyword, its terminator, compression method 0, then the deflated text.
    std::vector<unsigned char> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    // Letters, not zero bytes: libpng keeps a text up to its first zero byte.
    const std::vector<unsigned char> body =
        deflated(std::vector<unsigned char>(inflatedBytes, 'a'));
    text.insert(text.end(), body.begin(), body.end());
    // The text is deflated once and the same bytes are appended count times, so a higher count
    // adds no compression work.
    for (unsigned i = 0; i < count; ++i)
        appendChunk(png, "zTXt", text);

    // Rows of a filter byte (0) and kSide gray values.
    std::vector<unsigned char> rows;
    // Each row takes 1 + 16 = 17 bytes, so 272 bytes are deflated in all.
    for (unsigned y = 0; y < kSide; ++y) {
        rows.push_back(0);
        for (unsigned x = 0; x < kSide; ++x)
            rows.push_back(static_cast<unsigned char>(x * 16 + y));
    }
    appendChunk(png, "IDAT", deflated(rows));
    appendChunk(png, "IEND", {});
    return png;
}

unsigned long long declaredPixelBytes(const std::vector<unsigned char>& png)
{
    // Signature, then length and type of the IHDR chunk: width at 16.
    const unsigned long long width = bigEndian32(&png[16]);
    const unsigned long long height = bigEndian32(&png[20]);
    // The operands are 64 bits wide because the product can pass 32 bits: 46000 * 46000 * 4 is
    // 8,464,000,000. The png must hold at least its first 24 bytes.
    return width * height * 4;
}

} // namespace hostile_test
