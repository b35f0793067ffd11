/*
 * Builds seeded test rows in PNG's packed layout and lists the chunk types of a finished file. The
 * row builder takes its row size from the same bits-to-bytes rounding that callers can use, and
 * derives from it the padding bits to clear. The chunk walk needs neither and works on the file's
 * bytes alone.
 */
#include "PngRows.h"

#include "support/PngBytes.h"

#include <algorithm>
#include <random>

namespace png_write_test {

using brevane_test::bigEndian32;
using brevane_test::channelsOf;

std::size_t rowBytesOf(unsigned width, int colorType, int bitDepth)
{
    return (static_cast<std::size_t>(width) * channelsOf(colorType) * bitDepth + 7) / 8;
}

std::vector<unsigned char> arbitraryRows(unsigned width, unsigned height, int colorType,
                                         int bitDepth, unsigned seed)
{
    std::mt19937 random(seed);
    const std::size_t rowBytes = rowBytesOf(width, colorType, bitDepth);
    const std::size_t usedBits = static_cast<std::size_t>(width) * channelsOf(colorType) * bitDepth;
    // At most 7. Nine 1-bit gray pixels take 2 bytes and leave 7 spare bits, so the mask below is
    // 0x80.
    const unsigned spareBits = static_cast<unsigned>(rowBytes * 8 - usedBits);
    std::vector<unsigned char> rows(rowBytes * height);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<unsigned char>(random());
    for (unsigned y = 0; y < height; ++y)
        rows[(y + 1) * rowBytes - 1] &= static_cast<unsigned char>(0xFF << spareBits);
    return rows;
}

std::vector<std::string> chunkTypesOf(const std::vector<unsigned char>& file)
{
    static const unsigned char kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    std::vector<std::string> types;
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin()))
        return types;
    // A chunk has 12 bytes besides its data: length, type and CRC. IHDR with 13 data bytes moves
    // at from 8 to 33.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const unsigned length = bigEndian32(&file[at]);
        types.emplace_back(file.begin() + static_cast<long>(at) + 4,
                           file.begin() + static_cast<long>(at) + 8);
        at += 12 + static_cast<std::size_t>(length);
    }
    return types;
}

} // namespace png_write_test
