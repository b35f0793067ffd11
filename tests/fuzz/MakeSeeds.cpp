// Writes the seed inputs of every fuzz target into OUT/<target>/: a few
// small, valid inputs of each target's own layout, made with the library.
#include <brevane/PNGHelper.h>
#include <brevane/QRGenerator.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Side in pixels of one module as GeneratorQR draws it. moduleInput divides and samples by it, so
// a different drawing scale there would give wrong modules here.
constexpr int kModulePixels = 8;

// Creates the folder when needed and replaces an earlier seed of the same name. Binary mode keeps
// newline bytes from being translated on Windows.
void writeSeed(const fs::path& folder, const std::string& name, const Bytes& bytes)
{
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes textBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Every byte value in turn, so that rows are not all alike.
Bytes ramp(std::size_t count, unsigned step)
{
    Bytes bytes(count);
    // The cast wraps at 256: with step 37 the bytes run 0, 37, up to 222, then 259 becomes 3. An
    // odd step goes through all 256 values before it repeats.
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(i * step);
    return bytes;
}

struct Format {
    int colorType;
    int bitDepth;
};

// The same pairs that validHeader in the encoder target accepts. Colour type 3 is absent because
// it would need a palette.
const Format kFormats[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8},
                           {2, 16}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};

// Rounds a row up to whole bytes: 6 gray pixels at depth 1 are 6 bits and take 1 byte, while 6
// pixels of type 6 at depth 16 are 384 bits and take 48.
std::size_t rowBytes(const Format& f, unsigned width)
{
    const unsigned channels =
        f.colorType == 2 ? 3 : f.colorType == 4 ? 2 : f.colorType == 6 ? 4 : 1;
    return (width * channels * f.bitDepth + 7) / 8;
}

std::string formatName(const Format& f)
{
    return "type" + std::to_string(f.colorType) + "-depth" + std::to_string(f.bitDepth);
}

// The encoder target's layout: colour type and depth as indices into its
// lists, width and height big-endian, no cut, then the rows.
Bytes encoderInput(int typeIndex, int depthIndex, unsigned width, unsigned height,
                   const Bytes& rows)
{
    // Width and height get a fixed 0 as their high byte, so both must stay below 256. The last 0
    // is the cut, which makes the target pass on all of the rows.
    Bytes input = {static_cast<unsigned char>(typeIndex), static_cast<unsigned char>(depthIndex),
                   0, static_cast<unsigned char>(width), 0, static_cast<unsigned char>(height), 0};
    input.insert(input.end(), rows.begin(), rows.end());
    return input;
}

// The lists given here must keep the order of the target's own tables, since only the position is
// stored. A value that is not in the list also gives 0, the same as the first entry.
int indexOf(int value, const std::vector<int>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    return 0;
}

void writePngSeeds(const fs::path& out)
{
    constexpr unsigned width = 6;
    constexpr unsigned height = 4;
    for (const Format& f : kFormats) {
        const Bytes rows = ramp(rowBytes(f, width) * height, 37);
        // Written before the library is called, so this seed exists even when encoding fails and
        // the two PNG seeds are skipped.
        writeSeed(out / "png_encode", formatName(f),
                  encoderInput(indexOf(f.colorType, {0, 2, 3, 4, 6}),
                               indexOf(f.bitDepth, {1, 2, 4, 8, 16}), width, height, rows));
        char* png = nullptr;
        long pngSize = 0;
        if (!PNGHelper::GetPngDataFromPiexlData(rows.data(), static_cast<long>(rows.size()),
                                                width, height, f.colorType, f.bitDepth,
                                                &png, pngSize))
            continue;
        // Copied so that the library's block can be released at once and the same bytes written to
        // both folders.
        const Bytes file(png, png + pngSize);
        std::free(png);
        writeSeed(out / "png_decode", formatName(f) + ".png", file);
        writeSeed(out / "png_file", formatName(f) + ".png", file);
    }
}

// The QR pixel target's layout: module mode, entry text, columns and rows
// less one, scale less one, quiet modules, the green byte, then the modules
// row by row, 8 to a byte, first module in the high bit.
Bytes moduleInput(const std::string& text, const std::string& entry, unsigned scale,
                  unsigned quiet)
{
    // When the symbol cannot be generated the result is empty, and writeSeed then writes an empty
    // file.
    unsigned char* pixels = nullptr;
    long size = 0;
    int width = 0;
    int height = 0;
    QRGenerator generator;
    if (!generator.GeneratorQR(text, &pixels, &size, &width, &height, false))
        return {};
    const unsigned modules = static_cast<unsigned>(width / kModulePixels);
    // The leading 0 selects module mode. The target reduces the length byte modulo 16, so an entry
    // text over 15 bytes would shift every field after it.
    Bytes input = {0, static_cast<unsigned char>(entry.size())};
    input.insert(input.end(), entry.begin(), entry.end());
    // The target takes these bytes modulo its limits and adds 1 back to the first three, so the
    // values survive only up to 101 modules, scale 4 and quiet 4.
    input.insert(input.end(), {static_cast<unsigned char>(modules - 1),
                               static_cast<unsigned char>(modules - 1),
                               static_cast<unsigned char>(scale - 1),
                               static_cast<unsigned char>(quiet), 0x3C});
    unsigned char bits = 0;
    // Bits run on across row ends without padding: 21 by 21 modules are 441 bits, which fill 55
    // bytes and leave one bit for a 56th. The check for the last module is what writes that
    // partial byte.
    for (unsigned m = 0; m < modules * modules; ++m) {
        // Samples the top left pixel of each module. With 21 modules a side, m = 23 is column 2 of
        // row 1, so x is 16 and y is 8.
        const std::size_t x = (m % modules) * kModulePixels;
        const std::size_t y = (m / modules) * kModulePixels;
        const bool dark = pixels[3 * (y * static_cast<std::size_t>(width) + x)] == 0;
        bits = static_cast<unsigned char>(bits | (dark ? 0x80u >> (m % 8) : 0u));
        if (m % 8 == 7 || m + 1 == modules * modules) {
            input.push_back(bits);
            bits = 0;
        }
    }
    std::free(pixels);
    return input;
}

void writeQrSeeds(const fs::path& out)
{
    const fs::path pixels = out / "qr_pixels";
    writeSeed(pixels, "hello-scale2", moduleInput("Hello", "", 2, 0));
    writeSeed(pixels, "hello-scale3-quiet2", moduleInput("Hello", "", 3, 2));
    writeSeed(pixels, "url-entry-text", moduleInput("https://example.org/brevane", "QUJD", 2, 1));
    writeSeed(pixels, "binary-80-quiet4", moduleInput(std::string(80, '\x81'), "", 2, 4));
    // Mode 1 is raw gray, with no entry text. The target adds 1 to each side, so 31 stands for 32,
    // and it then reads one byte per pixel, 1024 in all.
    Bytes raw = {1, 0, 31, 31};
    const Bytes gray = ramp(32 * 32, 7);
    raw.insert(raw.end(), gray.begin(), gray.end());
    writeSeed(pixels, "raw-32x32", raw);

    const fs::path trip = out / "qr_roundtrip";
    writeSeed(trip, "hello", textBytes("Hello"));
    // The explicit length of 5 keeps the zero byte and what follows it; without it the string
    // would end after "ab".
    writeSeed(trip, "zero-inside", textBytes(std::string("ab\0cd", 5)));
    writeSeed(trip, "ramp-300", ramp(300, 1));
    writeSeed(trip, "ramp-950", ramp(950, 3));
}

void writeBase64Seeds(const fs::path& out)
{
    const fs::path folder = out / "base64";
    // The target both decodes and encodes every input, so texts and plain bytes serve equally. The
    // 40 bytes of the last seed, for example, must measure as 56 characters when encoded.
    writeSeed(folder, "padded-one", textBytes("YQ=="));
    writeSeed(folder, "padded-two", textBytes("aGVsbG8="));
    writeSeed(folder, "whole-groups", textBytes("QUJDREVG"));
    writeSeed(folder, "stops-early", textBytes("QU=DQUJD"));
    writeSeed(folder, "bytes", ramp(40, 11));
}

} // namespace

int main(int argc, char** argv)
{
    // A wrong argument count ends with status 2 before anything is written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    writePngSeeds(out);
    writeQrSeeds(out);
    writeBase64Seeds(out);
    return 0;
}
