/*
 * Builds test images together with the pixels a reader should produce from them. makeSample draws
 * pseudo-random samples, packs them into rows as PNG stores them, without filter bytes, and works
 * out the expected RGB and gray bytes from the same values in the same pass. The seed fixes the
 * whole result, so the order of the draws matters: palette first, then pixels row by row.
 * allFormats and describe supply the formats to test and their names.
 */
#include "PngSamples.h"

#include "support/PngBytes.h"

#include <png.h>

namespace png_read_test {

using brevane_test::channelsOf;

namespace {

// Deterministic, good enough to make every sample value likely.
struct Lcg {
    unsigned state;
    unsigned next()
    {
        // Unsigned arithmetic wraps modulo 2^32. The low bits of such a generator repeat after
        // very few steps, so next() drops the lowest eight; 1-bit samples would otherwise just
        // alternate.
        state = state * 1103515245u + 12345u;
        return state >> 8;
    }
};

// Stores a sample of depth bits at sample position index of a row.
void putSample(unsigned char* row, unsigned long long index, int depth, unsigned value)
{
    // PNG stores 16-bit samples with the high byte first.
    if (depth == 16) {
        row[2 * index] = static_cast<unsigned char>(value >> 8);
        row[2 * index + 1] = static_cast<unsigned char>(value);
    } else if (depth == 8) {
        row[index] = static_cast<unsigned char>(value);
    } else {
        // Samples narrower than a byte fill it from the high bits down: at depth 2, index 0 is
        // shifted by 6 and index 3 by 0. The value is ORed in, so the row must start as zeros and
        // each position be written once.
        const unsigned long long bit = index * depth;
        const int shift = 8 - depth - static_cast<int>(bit % 8);
        row[bit / 8] = static_cast<unsigned char>(row[bit / 8] | (value << shift));
    }
}

// 16-bit values keep their high byte. With scale, the depth's largest value maps to 255: at depth
// 2, a 2 becomes 2 * 255 / 3 = 170.
unsigned to8(unsigned value, int depth, bool scale)
{
    if (depth == 16)
        return value >> 8;
    return scale ? value * 255 / ((1u << depth) - 1) : value;
}

} // namespace

// Gives 26 formats: 11 without tRNS, the same 11 with it, and 4 with an alpha channel.
std::vector<Format> allFormats()
{
    std::vector<Format> formats;
    for (bool trns : {false, true}) {
        for (int depth : {1, 2, 4, 8, 16})
            formats.push_back({PNG_COLOR_TYPE_GRAY, depth, trns});
        for (int depth : {8, 16})
            formats.push_back({PNG_COLOR_TYPE_RGB, depth, trns});
        for (int depth : {1, 2, 4, 8})
            formats.push_back({PNG_COLOR_TYPE_PALETTE, depth, trns});
    }
    // PNG doesn't allow a tRNS chunk beside a full alpha channel, so these come without one only.
    for (int depth : {8, 16}) {
        formats.push_back({PNG_COLOR_TYPE_GRAY_ALPHA, depth, false});
        formats.push_back({PNG_COLOR_TYPE_RGB_ALPHA, depth, false});
    }
    return formats;
}

// Uses only letters, digits and underscores, as GoogleTest requires of parameter names:
// type3_depth4_trns, for example.
std::string describe(const Format& format, bool interlaced)
{
    return "type" + std::to_string(format.colorType) + "_depth" + std::to_string(format.bitDepth) +
           (format.trns ? "_trns" : "") + (interlaced ? "_interlaced" : "");
}

// GoogleTest finds this by its name and argument type, and uses it to print a format in messages.
void PrintTo(const Format& format, std::ostream* out)
{
    *out << describe(format, false);
}

// The weights add up to 32768, or 2^15, so white stays 255 after the shift. The result is cut, not
// rounded: pure red gives 6968 * 255 >> 15 = 54.
unsigned char grayOf8(unsigned red, unsigned green, unsigned blue)
{
    return static_cast<unsigned char>((6968 * red + 23434 * green + 2366 * blue) >> 15);
}

// Weighs at full 16-bit precision with rounding, then keeps the high byte. The largest sum, 65535
// * 32768 + 16384, still fits in 32 bits.
unsigned char grayOf16(unsigned red, unsigned green, unsigned blue)
{
    const unsigned gray16 = (6968 * red + 23434 * green + 2366 * blue + 16384) >> 15;
    return static_cast<unsigned char>(gray16 >> 8);
}

unsigned long long fileRowBytes(const Format& format, unsigned width)
{
    // Widened before multiplying so that a large width can't overflow. A partial last byte counts
    // as whole: 13 one-bit pixels take (13 + 7) / 8 = 2 bytes.
    const unsigned long long bits =
        static_cast<unsigned long long>(width) * channelsOf(format.colorType) * format.bitDepth;
    return (bits + 7) / 8;
}

Sample makeSample(const Format& format, bool interlaced, unsigned width, unsigned height,
                  unsigned seed)
{
    Sample sample;
    sample.header.width = width;
    sample.header.height = height;
    sample.header.bitDepth = format.bitDepth;
    sample.header.colorType = format.colorType;
    sample.header.interlace = interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE;

    Lcg random{seed};
    const int channels = channelsOf(format.colorType);
    const unsigned maxValue = (1u << format.bitDepth) - 1;
    const bool isPalette = format.colorType == PNG_COLOR_TYPE_PALETTE;
    // The palette gets an entry for each value the depth can hold, so any index drawn below is
    // valid.
    if (isPalette)
        for (unsigned i = 0; i <= maxValue; ++i)
            for (int c = 0; c < 3; ++c)
                sample.palette.push_back(static_cast<unsigned char>(random.next()));

    const unsigned long long rowBytes = fileRowBytes(format, width);
    sample.rows.assign(rowBytes * height, 0);
    std::vector<unsigned> firstPixel;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            unsigned value[4] = {};
            for (int c = 0; c < channels; ++c) {
                value[c] = random.next() & maxValue;
                putSample(&sample.rows[y * rowBytes],
                          static_cast<unsigned long long>(x) * channels + c, format.bitDepth,
                          value[c]);
            }
            // Kept at the file's own depth, before the reduction to 8 bits, because tRNS names its
            // colour in those terms.
            if (x == 0 && y == 0)
                firstPixel.assign(value, value + channels);

            unsigned red, green, blue;
            if (isPalette) {
                red = sample.palette[3 * value[0]];
                green = sample.palette[3 * value[0] + 1];
                blue = sample.palette[3 * value[0] + 2];
            } else if (channels >= 3) {
                red = to8(value[0], format.bitDepth, false);
                green = to8(value[1], format.bitDepth, false);
                blue = to8(value[2], format.bitDepth, false);
            } else {
                red = green = blue = to8(value[0], format.bitDepth, true);
            }
            sample.rgb.insert(sample.rgb.end(), {static_cast<unsigned char>(red),
                                                 static_cast<unsigned char>(green),
                                                 static_cast<unsigned char>(blue)});
            // Gray images pass their value on, while palette images are weighed from the 8-bit
            // palette colour. 16-bit colour is weighed from the full samples, since reducing them
            // first could change the result. Alpha plays no part.
            if (channels < 3 || isPalette)
                sample.gray.push_back(isPalette ? grayOf8(red, green, blue)
                                                : static_cast<unsigned char>(red));
            else if (format.bitDepth == 16)
                sample.gray.push_back(grayOf16(value[0], value[1], value[2]));
            else
                sample.gray.push_back(grayOf8(red, green, blue));
        }
    }

    // Transparency that hits pixels of the image, so dropping it is visible.
    if (format.trns) {
        if (isPalette) {
            // Palette transparency is one alpha byte per entry and may stop early: up to five
            // entries get 0, 60, 120, 180 and 240, and at depth 1 just 0 and 60.
            for (unsigned i = 0; i <= maxValue && i < 5; ++i)
                sample.trns.push_back(static_cast<unsigned char>(i * 60));
        } else {
            // Other types name one transparent colour, two bytes per sample with the high byte
            // first, whatever the depth: 2 bytes for gray, 6 for RGB.
            for (unsigned value : firstPixel) {
                sample.trns.push_back(static_cast<unsigned char>(value >> 8));
                sample.trns.push_back(static_cast<unsigned char>(value));
            }
        }
    }
    return sample;
}

} // namespace png_read_test
