/*
 * Builds small PNG images from seeded pseudo-random samples and, from those same samples, works
 * out the RGB, RGBA and gray bytes a decoder must yield. makeSample draws the palette, then the
 * rows, then takes tRNS from the first pixel, and computes the expected bytes last, because they
 * look up both palette and tRNS. Samples are packed into rows and kept unpacked side by side, so
 * the expectations never depend on reading a packed row back.
 */
#include "support/PngSamples.h"

#include "support/PngBytes.h"
#include "support/PngFiles.h"

#include <png.h>

namespace brevane_test {

namespace {

// Deterministic, good enough to make every sample value likely.
struct Lcg {
    unsigned state;
    unsigned next()
    {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The low bits of
        // such a generator repeat quickly, so the lowest eight are dropped; the 24 that remain
        // still cover a 16-bit sample.
        state = state * 1103515245u + 12345u;
        return state >> 8;
    }
};

// Stores a sample of depth bits at sample position index of a row.
void putSample(unsigned char* row, unsigned long long index, int depth, unsigned value)
{
    // PNG stores 16-bit samples high byte first, whatever the machine's byte order.
    if (depth == 16) {
        row[2 * index] = static_cast<unsigned char>(value >> 8);
        row[2 * index + 1] = static_cast<unsigned char>(value);
    } else if (depth == 8) {
        row[index] = static_cast<unsigned char>(value);
    } else {
        // Samples narrower than a byte fill it from the high bits down. Depth 2, index 5: bit is
        // 10, so the sample goes to byte 1 with shift 8 - 2 - 2 = 4.
        const unsigned long long bit = index * depth;
        const int shift = 8 - depth - static_cast<int>(bit % 8);
        // The OR keeps the neighbours already in this byte, so the row must start zeroed and value
        // must fit in depth bits.
        row[bit / 8] = static_cast<unsigned char>(row[bit / 8] | (value << shift));
    }
}

// Reduces a sample to 8 bits. 16-bit samples keep their high byte; with scale, narrower ones are
// stretched to 0..255, so 2 at depth 2 gives 2 * 255 / 3 = 170, and at depth 8 the value stays as
// it is.
unsigned to8(unsigned value, int depth, bool scale)
{
    if (depth == 16)
        return value >> 8;
    return scale ? value * 255 / ((1u << depth) - 1) : value;
}

// One pixel's samples at the file's depth; a palette index is one sample.
struct RawPixel {
    unsigned value[4] = {};
};

// Fills rows (PNG's own layout) with arbitrary samples and returns them
// pixel by pixel, row by row.
std::vector<RawPixel> randomRows(const PngFormat& format, unsigned width, unsigned height,
                                 Lcg& random, std::vector<unsigned char>& rows)
{
    const int channels = channelsOf(format.colorType);
    const unsigned maxValue = (1u << format.bitDepth) - 1;
    const std::size_t rowBytes = pngRowBytes(width, format.colorType, format.bitDepth);
    // Zeroed because putSample ORs into the bytes; padding bits at a row's end also stay 0.
    rows.assign(rowBytes * height, 0);
    std::vector<RawPixel> pixels;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            RawPixel pixel;
            for (int c = 0; c < channels; ++c) {
                pixel.value[c] = random.next() & maxValue;
                // Samples of a row are counted across channels: green of pixel 2 in an RGB row is
                // 2 * 3 + 1 = 7.
                putSample(&rows[y * rowBytes], static_cast<unsigned long long>(x) * channels + c,
                          format.bitDepth, pixel.value[c]);
            }
            pixels.push_back(pixel);
        }
    }
    return pixels;
}

// A tRNS chunk that hits pixels of the image, so that dropping it shows:
// alpha for the first palette entries, or the first pixel's colour as key.
std::vector<unsigned char> trnsHitting(const PngFormat& format, const RawPixel& first)
{
    std::vector<unsigned char> trns;
    if (format.colorType == PNG_COLOR_TYPE_PALETTE) {
        const unsigned entries = 1u << format.bitDepth;
        // Gives alphas 0, 60, 120, 180, 240. A 1-bit palette has two entries and so gets 0 and 60.
        for (unsigned i = 0; i < entries && i < 5; ++i)
            trns.push_back(static_cast<unsigned char>(i * 60));
        return trns;
    }
    // The key takes two bytes per channel, high byte first, even at low depths: gray 3 at depth 2
    // becomes 0, 3. It is the raw sample, not one scaled to 8 bits.
    for (int c = 0; c < channelsOf(format.colorType); ++c) {
        trns.push_back(static_cast<unsigned char>(first.value[c] >> 8));
        trns.push_back(static_cast<unsigned char>(first.value[c]));
    }
    return trns;
}

// tRNS alpha of a pixel: the palette entry's, or 0 where every sample
// equals the key at the file's own depth.
unsigned char alphaOf(const Sample& sample, const PngFormat& format, const RawPixel& pixel)
{
    // tRNS may be shorter than the palette; entries past its end are opaque.
    if (format.colorType == PNG_COLOR_TYPE_PALETTE)
        return pixel.value[0] < sample.trns.size() ? sample.trns[pixel.value[0]] : 255;
    for (int c = 0; c < channelsOf(format.colorType); ++c) {
        const unsigned key = (unsigned(sample.trns[2 * c]) << 8) | sample.trns[2 * c + 1];
        // One differing sample is enough to make the pixel opaque. Comparing at full depth matters
        // for 16 bits, where two colours can share their high bytes and still differ.
        if (pixel.value[c] != key)
            return 255;
    }
    return 0;
}

// What each decoding mode makes of one pixel.
void appendDecodes(Sample& sample, const PngFormat& format, const RawPixel& pixel)
{
    const unsigned* v = pixel.value;
    const bool isPalette = format.colorType == PNG_COLOR_TYPE_PALETTE;
    // The palette type has the colour bit set too, so isPalette must be tested before hasColor
    // below. v[0] is then an index, not a red value.
    const bool hasColor = (format.colorType & PNG_COLOR_MASK_COLOR) != 0;
    unsigned rgb[3];
    for (int c = 0; c < 3; ++c) {
        if (isPalette)
            rgb[c] = sample.palette[3 * v[0] + c];
        else
            rgb[c] = hasColor ? to8(v[c], format.bitDepth, false) : to8(v[0], format.bitDepth, true);
        sample.rgb.push_back(static_cast<unsigned char>(rgb[c]));
        sample.rgba.push_back(static_cast<unsigned char>(rgb[c]));
    }
    // The RGB_ALPHA and GRAY_ALPHA formats listed by allPngFormats carry no tRNS, so their pixels
    // get 255 here and their stored alpha is left out of the expectation.
    sample.rgba.push_back(sample.trns.empty() ? 255 : alphaOf(sample, format, pixel));
    // Gray files pass their own value on unweighted. 16-bit colour is weighted at full depth and
    // reduced afterwards, which can differ from weighting the already reduced rgb.
    if (!hasColor)
        sample.gray.push_back(static_cast<unsigned char>(rgb[0]));
    else if (format.bitDepth == 16)
        sample.gray.push_back(grayOf16(v[0], v[1], v[2]));
    else
        sample.gray.push_back(grayOf8(rgb[0], rgb[1], rgb[2]));
}

} // namespace

std::vector<PngFormat> allPngFormats()
{
    // The loop gives 11 formats without and 11 with tRNS; the alpha types add 4, so 26 in all.
    std::vector<PngFormat> formats;
    for (bool trns : {false, true}) {
        for (int depth : {1, 2, 4, 8, 16})
            formats.push_back({PNG_COLOR_TYPE_GRAY, depth, trns});
        for (int depth : {8, 16})
            formats.push_back({PNG_COLOR_TYPE_RGB, depth, trns});
        for (int depth : {1, 2, 4, 8})
            formats.push_back({PNG_COLOR_TYPE_PALETTE, depth, trns});
    }
    for (int depth : {8, 16}) {
        formats.push_back({PNG_COLOR_TYPE_GRAY_ALPHA, depth, false});
        formats.push_back({PNG_COLOR_TYPE_RGB_ALPHA, depth, false});
    }
    return formats;
}

std::vector<PngFormat> formatsWithoutPalette()
{
    std::vector<PngFormat> formats;
    for (const PngFormat& format : allPngFormats())
        if (!format.trns && format.colorType != PNG_COLOR_TYPE_PALETTE)
            formats.push_back(format);
    return formats;
}

std::string describe(const PngFormat& format, bool interlaced)
{
    // For example type3_depth4_trns_interlaced: letters, digits and underscores alone, which
    // GoogleTest accepts in test names.
    return "type" + std::to_string(format.colorType) + "_depth" + std::to_string(format.bitDepth) +
           (format.trns ? "_trns" : "") + (interlaced ? "_interlaced" : "");
}

void PrintTo(const PngFormat& format, std::ostream* out)
{
    *out << describe(format, false);
}

unsigned char grayOf8(unsigned red, unsigned green, unsigned blue)
{
    // The weights add up to 32768, or 2^15, so equal channels keep their value and white stays
    // 255. Pure red gives 6968 * 255 >> 15 = 54.
    return static_cast<unsigned char>((6968 * red + 23434 * green + 2366 * blue) >> 15);
}

unsigned char grayOf16(unsigned red, unsigned green, unsigned blue)
{
    // Adding 16384, half of 2^15, rounds. The largest sum, 65535 * 32768 + 16384, still fits in 32
    // unsigned bits.
    const unsigned gray16 = (6968 * red + 23434 * green + 2366 * blue + 16384) >> 15;
    return static_cast<unsigned char>(gray16 >> 8);
}

// With format.trns set, width and height must be at least 1, because the key comes from the first
// pixel.
Sample makeSample(const PngFormat& format, bool interlaced, unsigned width, unsigned height,
                  unsigned seed)
{
    Sample sample;
    sample.header.width = width;
    sample.header.height = height;
    sample.header.bitDepth = format.bitDepth;
    sample.header.colorType = format.colorType;
    sample.header.interlace = interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE;

    // One generator feeds palette and rows in turn, so the order of the draws fixes the image.
    // interlaced changes the header field alone and never the draws.
    Lcg random{seed};
    const unsigned maxValue = (1u << format.bitDepth) - 1;
    // The palette is filled for every index the depth can express, 16 entries or 48 bytes at depth
    // 4, so no random index falls outside it.
    if (format.colorType == PNG_COLOR_TYPE_PALETTE)
        for (unsigned i = 0; i < 3 * (maxValue + 1); ++i)
            sample.palette.push_back(static_cast<unsigned char>(random.next()));
    const std::vector<RawPixel> pixels = randomRows(format, width, height, random, sample.rows);
    if (format.trns)
        sample.trns = trnsHitting(format, pixels.front());
    for (const RawPixel& pixel : pixels)
        appendDecodes(sample, format, pixel);
    return sample;
}

std::vector<unsigned char> pngBytesOf(const Sample& sample)
{
    // Palette and tRNS are empty for formats that lack them, and the overload leaves empty chunks
    // out.
    return pngBytesOf(sample.header, sample.rows, sample.palette, sample.trns);
}

} // namespace brevane_test
