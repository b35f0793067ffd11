/*
 * Feeds random input through the library's base64, QR, PNG and stream calls and compares what
 * comes back, and runs its readers over a list of given files. Each operation is a plain function
 * behind one table, so a caller can run any entry with its own random generator and scratch path.
 * The file list is the one piece of changing state that threads share.
 */
#include "Operations.h"

#include "RandomText.h"
#include "RoundTrip.h"

#include <brevane/PNGHelper.h>
#include <brevane/QRBase64.h>
#include <brevane/QRGenerator.h>
#include <brevane/QRReader.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace brevane_soak {

namespace {

using Bytes = std::vector<unsigned char>;

// Read without a lock by whichever thread runs the hostile operation, so it must be set before the
// threads start.
std::vector<std::string> hostileFiles;

Bytes randomBytes(std::mt19937_64& random, std::size_t count)
{
    Bytes bytes(count);
    for (unsigned char& b : bytes)
        b = static_cast<unsigned char>(random());
    return bytes;
}

std::string base64(std::mt19937_64& random, const std::string&)
{
    const Bytes bytes = randomBytes(random, 1 + random() % 2000);
    // Encode and Decode are each called twice: with a null output for the size, then to fill a
    // buffer of that size. Comparing the vectors compares lengths too, so a size from Decode that
    // is one too large fails even when the bytes agree.
    Bytes text(QRBase64::Encode(bytes.data(), bytes.size(), nullptr));
    QRBase64::Encode(bytes.data(), bytes.size(), text.data());
    Bytes back(QRBase64::Decode(text.data(), text.size(), nullptr));
    QRBase64::Decode(text.data(), text.size(), back.data());
    return back == bytes ? "" : "base64: round trip changed the bytes";
}

// Short texts keep the symbols small, so that the other operations get
// their share of the time.
std::string qrCode(std::mt19937_64& random, const std::string& path)
{
    return roundTrip(randomText(random, 200), path, static_cast<unsigned char>(random()));
}

struct Image {
    unsigned width;
    unsigned height;
    int colorType;
    Bytes rows;
};

// The two tables run in step: PNG color types 0, 2, 4 and 6 have 1, 3, 2 and 4 channels. At 8 bits
// a channel, a 5 by 3 image of type 4 needs 5 * 3 * 2 = 30 bytes, with no padding between rows.
Image randomImage(std::mt19937_64& random)
{
    static const int kTypes[] = {0, 2, 4, 6};
    static const unsigned kChannels[] = {1, 3, 2, 4};
    const unsigned type = random() % 4;
    Image image{1 + static_cast<unsigned>(random() % 64), 1 + static_cast<unsigned>(random() % 64),
                kTypes[type], {}};
    image.rows = randomBytes(random, std::size_t{image.width} * image.height * kChannels[type]);
    return image;
}

std::string pngFile(std::mt19937_64& random, const std::string& path)
{
    const Image image = randomImage(random);
    if (!PNGHelper::WritePNG(path.c_str(), image.rows.data(), static_cast<long>(image.rows.size()),
                             static_cast<int>(image.width), static_cast<int>(image.height),
                             image.colorType, 8))
        return "WritePNG: false";
    for (const bool gray : {true, false}) {
        int width = 0;
        int height = 0;
        void* pixels = nullptr;
        long size = 0;
        const bool read = PNGHelper::GetData(path.c_str(), &width, &height, &pixels, &size, gray);
        // Pixels are compared only for type 2 read without gray; the other reads are checked for
        // success and dimensions alone.
        const bool same = image.colorType != 2 || gray ||
                          std::memcmp(pixels, image.rows.data(), image.rows.size()) == 0;
        // Released before the checks, so that no early return leaks it. This buffer goes back with
        // delete[], whereas those in pngMemory go back with free; the two must not be swapped.
        delete[] static_cast<unsigned char*>(pixels);
        if (!read || width != static_cast<int>(image.width) ||
            height != static_cast<int>(image.height))
            return "GetData: false or wrong size";
        if (!same)
            return "GetData: wrong pixels";
    }
    return "";
}

std::string pngMemory(std::mt19937_64& random, const std::string&)
{
    const Image image = randomImage(random);
    char* png = nullptr;
    long pngSize = 0;
    if (!PNGHelper::GetPngDataFromPiexlData(image.rows.data(), static_cast<long>(image.rows.size()),
                                            image.width, image.height, image.colorType, 8, &png,
                                            pngSize))
        return "GetPngDataFromPiexlData: false";
    unsigned char* pixels = nullptr;
    long size = 0;
    unsigned width = 0;
    unsigned height = 0;
    const bool read = PNGHelper::GetRgbDataFromPngData(reinterpret_cast<unsigned char*>(png),
                                                       pngSize, &pixels, size, width, height);
    std::free(png);
    // A failed read skips the comparison here and is reported below, once the buffer has been
    // released.
    const bool same = !read || image.colorType != 2 ||
                      std::memcmp(pixels, image.rows.data(), image.rows.size()) == 0;
    std::free(pixels);
    if (!read || width != image.width || height != image.height)
        return "GetRgbDataFromPngData: false or wrong size";
    return same ? "" : "GetRgbDataFromPngData: wrong pixels";
}

std::string streams(std::mt19937_64& random, const std::string&)
{
    Bytes block(1 + random() % 4096);
    Bytes source = randomBytes(random, block.size());
    pngWriteDataStr out(block.data(), static_cast<unsigned>(block.size()));
    for (std::size_t done = 0; done < source.size();) {
        // Pieces of 1 to 512 bytes, the last cut to what is left: for 600 bytes, draws of 400 and
        // 300 write 400 and then 200. The writes thus end exactly at the end of block, which
        // get_size must confirm.
        const auto count = static_cast<unsigned>(
            std::min<std::size_t>(1 + random() % 512, source.size() - done));
        out.write(source.data() + done, count);
        done += count;
    }
    Bytes back(block.size());
    pngReadDataStr in(block.data(), static_cast<unsigned>(block.size()));
    in.read(back.data(), static_cast<unsigned>(back.size()));
    return out.get_size() == block.size() && back == source ? "" : "streams: bytes differ";
}

Bytes fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// None of them holds a code; each must be refused, not crash or grow.
std::string hostile(std::mt19937_64& random, const std::string&)
{
    // Without files the operation counts as passed; it also keeps the modulo below from dividing
    // by zero.
    if (hostileFiles.empty())
        return "";
    const std::string& path = hostileFiles[random() % hostileFiles.size()];
    std::string text;
    QRReader reader;
    if (reader.ReadQR(path, text))
        return "ReadQR read a code in " + path;
    const Bytes bytes = fileBytes(path);
    unsigned char* pixels = nullptr;
    long size = 0;
    unsigned width = 0;
    unsigned height = 0;
    // Either result is accepted, since a file may be a sound PNG that merely holds no code. Pixels
    // that do come back are freed here.
    if (PNGHelper::GetRgbDataFromPngData(bytes.data(), static_cast<long>(bytes.size()), &pixels,
                                         size, width, height))
        std::free(pixels);
    return "";
}

} // namespace

const std::vector<Operation>& operations()
{
    // Built once, on the first call, even if several threads arrive together. The order decides
    // which operation each thread of the mixed load starts with.
    static const std::vector<Operation> all = {
        {"base64", base64},       {"qr code", qrCode}, {"png file", pngFile},
        {"png memory", pngMemory}, {"streams", streams}, {"hostile file", hostile},
    };
    return all;
}

// Replaces the earlier list rather than adding to it.
void setHostileFiles(std::vector<std::string> files)
{
    hostileFiles = std::move(files);
}

} // namespace brevane_soak
