/*
 * Runs QRReader on pictures whose text is known and compares both its return value and the string
 * it leaves. Pictures come from the generator, from paintedQr or from the drawing helpers, and
 * readFile and readPixels pass them to the two ReadQR overloads. The file reader discards what the
 * string held, while the pixel reader puts the symbols' text after it and decodes the two
 * together. False can mean that nothing was found or that the joined text is not base64, so the
 * string is needed to tell these apart.
 */
#include <brevane/QRGenerator.h>
#include <brevane/QRReader.h>

#include "QrPictures.h"
#include "support/ArbitraryBytes.h"
#include "support/PaintedQr.h"
#include "support/PngFiles.h"
#include "support/QrScan.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <thread>

using namespace brevane_test;
using namespace qr_read_test;

namespace {

// What ReadQR returned, and the string it was given as it stands afterwards. Both are kept because
// a failed call also has a defined effect on the string.
struct Reading {
    bool ok;
    std::string result;
};

// result starts with text of its own, which the file reader must drop.
Reading readFile(const std::string& path)
{
    Reading reading{false, "left over"};
    QRReader reader;
    reading.ok = reader.ReadQR(path, reading.result);
    return reading;
}

// entry is what the string holds before the call. With the empty default the result comes from the
// symbols alone.
Reading readPixels(const RgbImage& image, const std::string& entry = "")
{
    Reading reading{false, entry};
    QRReader reader;
    reading.ok = reader.ReadQR(image.pixels.data(), static_cast<int>(image.pixels.size()),
                               image.width, image.height, reading.result);
    return reading;
}

RgbImage rgbOf(const GrayImage& image)
{
    const unsigned char black[3] = {0, 0, 0};
    const unsigned char white[3] = {255, 255, 255};
    return twoColour(image, black, white);
}

// ---- round trips through the generator ----

// 8-bit capacity of each version at level H, in characters. A text of three
// bytes for every four characters, less one group to spare for the
// encoder's own segmenting, lands in that version.
const int kCapacityAtH[40] = {7,   14,  24,  34,  44,  58,  64,  84,  98,  119,
                              137, 155, 177, 194, 220, 250, 280, 310, 338, 382,
                              403, 439, 461, 511, 535, 593, 625, 658, 698, 742,
                              790, 842, 898, 958, 983, 1051, 1093, 1139, 1219, 1273};

// The parameter is the QR version, 1 to 40.
class EveryVersion : public ::testing::TestWithParam<int> {};

// Makes a text sized for the version, confirms the symbol's width, then reads the same text back
// through both overloads.
TEST_P(EveryVersion, TextComesBackThroughFileAndPixels)
{
    const int version = GetParam();
    // Version 2 holds 14 characters: 14 / 4 - 1 = 2 groups, so 6 bytes and 8 base64 characters,
    // more than the 7 of version 1. For version 1 the formula gives 0, and max raises it to one
    // group of 3 bytes.
    const int groups = std::max(1, kCapacityAtH[version - 1] / 4 - 1);
    const std::string text = randomText(static_cast<std::size_t>(groups) * 3, version);
    const RgbImage rgb = generatedRgb(text);
    // Version v has 17 + 4v modules a side at 8 pixels each, so version 1 is 168 pixels wide. This
    // is fatal because a symbol of another version would leave the named one untested.
    ASSERT_EQ(rgb.width, 8 * (17 + 4 * version));

    const Reading fromPixels = readPixels(rgb);
    EXPECT_TRUE(fromPixels.ok);
    // Random bytes may include a zero, and the reader's text ends there.
    EXPECT_EQ(fromPixels.result, upToFirstZero(text));

    TempDir dir;
    QRGenerator generator;
    ASSERT_TRUE(generator.GeneratorQR(text, dir.file("qr.png"), 255));
    const Reading fromFile = readFile(dir.file("qr.png"));
    EXPECT_TRUE(fromFile.ok);
    EXPECT_EQ(fromFile.result, upToFirstZero(text));
}

// The end of Range is exclusive, so the last version is 40.
INSTANTIATE_TEST_SUITE_P(Versions, EveryVersion, ::testing::Range(1, 41),
                         [](const auto& param) { return "v" + std::to_string(param.param); });

// Every byte value, 1 to 255 and the zero last.
std::string zeroLast()
{
    // The zero byte stands first in allByteValues; moved to the end, it lets the other 255 values
    // come back before the text is cut.
    return allByteValues().substr(1) + '\0';
}

TEST(QrRead, TextComesBackUpToItsFirstZeroByte)
{
    // Texts with zero bytes are built with an explicit length, since a plain literal would end at
    // the first zero. A text that starts with one must read as a success with an empty result,
    // which is not the same as a failure.
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"one byte", "x", "x"},
        {"zero byte inside", std::string("ab\0cd", 5), "ab"},
        {"zero byte first", std::string("\0abc", 4), ""},
        {"every byte value, zero last", zeroLast(), allByteValues().substr(1)},
    };
    TempDir dir;
    QRGenerator generator;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Reading fromPixels = readPixels(generatedRgb(c.text));
        EXPECT_TRUE(fromPixels.ok);
        EXPECT_EQ(fromPixels.result, c.expected);
        ASSERT_TRUE(generator.GeneratorQR(c.text, dir.file("qr.png"), 255));
        const Reading fromFile = readFile(dir.file("qr.png"));
        EXPECT_TRUE(fromFile.ok);
        EXPECT_EQ(fromFile.result, c.expected);
    }
}

// Alpha is dropped, not blended, so a transparent background still reads:
// the generator's own alpha, and transparency stored as tRNS or a channel.
TEST(QrRead, TransparentBackgroundReads)
{
    const std::string text = "see-through";
    TempDir dir;
    QRGenerator generator;
    ASSERT_TRUE(generator.GeneratorQR(text, dir.file("alpha0.png"), 0));
    EXPECT_EQ(readFile(dir.file("alpha0.png")).result, text);

    // One gray picture is the source for three PNG encodings of it below, each with its light
    // pixels transparent.
    const GrayImage gray = redBytesOf(generatedRgb(text));
    PngHeader header;
    header.width = static_cast<unsigned>(gray.width);
    header.height = static_cast<unsigned>(gray.height);
    header.bitDepth = 8;

    std::vector<unsigned char> indices, rgb, grayAlpha;
    for (unsigned char value : gray.pixels) {
        // Index 0 is the black palette entry and 1 the white one.
        indices.push_back(value == 0 ? 0 : 1);
        rgb.insert(rgb.end(), {value, value, value});
        // Dark pixels are opaque and light ones fully transparent. Blending onto black would turn
        // the whole picture dark and lose the symbol.
        const unsigned char alpha = value == 0 ? 255 : 0;
        grayAlpha.insert(grayAlpha.end(), {value, alpha});
    }
    struct Case {
        const char* name;
        int colorType;
        const std::vector<unsigned char>* rows;
        std::vector<unsigned char> palette, trns;
    };
    // The last list is the tRNS chunk. A palette has one alpha per entry, so {255, 0} hides entry
    // 1. RGB has one colour key of three 16-bit big-endian samples even at 8 bits per channel, so
    // 0, 255 stands for the sample 255.
    const Case cases[] = {
        {"palette, white entry transparent", PNG_COLOR_TYPE_PALETTE, &indices,
         {0, 0, 0, 255, 255, 255}, {255, 0}},
        {"RGB, white keyed transparent", PNG_COLOR_TYPE_RGB, &rgb, {}, {0, 255, 0, 255, 0, 255}},
        {"gray and alpha, white transparent", PNG_COLOR_TYPE_GRAY_ALPHA, &grayAlpha, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        header.colorType = c.colorType;
        ASSERT_TRUE(writeRawPng(dir.file("t.png"), header, *c.rows, c.palette, c.trns));
        const Reading reading = readFile(dir.file("t.png"));
        EXPECT_TRUE(reading.ok);
        EXPECT_EQ(reading.result, text);
    }
}

// Any object of the class reads alike: it holds nothing.
TEST(QrRead, CopiesAndAssignedReadersReadAlike)
{
    const RgbImage rgb = generatedRgb("same");
    QRReader original;
    QRReader copy(original);
    QRReader assigned;
    assigned = original;
    for (QRReader* reader : {&original, &copy, &assigned}) {
        std::string result;
        EXPECT_TRUE(reader->ReadQR(rgb.pixels.data(), static_cast<int>(rgb.pixels.size()),
                                   rgb.width, rgb.height, result));
        EXPECT_EQ(result, "same");
    }
}

// ---- what the symbols carry, joined ----

TEST(QrRead, TwoSymbolsAreJoinedInScanOrder)
{
    // The base64 texts are "YWJj" for "abc", "YWI=" for "ab" and "eHl6" for "xyz".
    const struct {
        const char* name;
        std::string first, second;
    } cases[] = {
        {"no padding: both texts", "abc", "xyz"},
        {"padding in one: the text before it", "ab", "xyz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GrayImage a = redBytesOf(generatedRgb(c.first));
        const GrayImage b = redBytesOf(generatedRgb(c.second));
        // Generated images have no margin of their own, so the canvas supplies the light border.
        // 80 pixels are 10 modules, more than the 4 that a QR quiet zone needs.
        const int gap = 80;
        const GrayImage both = compose(a.width + b.width + 3 * gap, a.height + 2 * gap,
                                       {{&a, gap, gap}, {&b, a.width + 2 * gap, gap}});
        // The expected text depends on which symbol zbar lists first, so the test asks the scanner
        // instead of assuming left to right.
        const std::vector<std::string> order =
            scanQrGray(both.pixels.data(), both.width, both.height);
        ASSERT_EQ(order.size(), 2u);
        const std::string joined = order[0] + order[1];
        // Decoding stops at the first "=": what comes back is the decoded
        // joined text, whichever symbol the scanner listed first.
        const std::string firstText = order[0] == base64Of(c.first) ? c.first : c.second;
        const std::string secondText = firstText == c.first ? c.second : c.first;
        // With "ab" first, "YWI=eHl6" stops at the padding and gives "ab". With "xyz" first,
        // "eHl6YWI=" gives "xyzab", as the padding then comes last.
        const std::string expected =
            order[0].back() == '=' ? firstText : firstText + secondText;

        TempDir dir;
        ASSERT_TRUE(writeGrayPng(dir.file("two.png"), both));
        const Reading fromFile = readFile(dir.file("two.png"));
        EXPECT_TRUE(fromFile.ok);
        EXPECT_EQ(fromFile.result, expected) << "joined " << joined;
        const Reading fromPixels = readPixels(rgbOf(both));
        EXPECT_TRUE(fromPixels.ok);
        EXPECT_EQ(fromPixels.result, expected);
    }
}

// A barcode of another symbology beside the QR code adds its text; here the
// 4 + 13 characters are not base64, so the joined text comes back undecoded.
TEST(QrRead, BarcodeBesideTheSymbolAddsItsText)
{
    const GrayImage qr = redBytesOf(generatedRgb("abc")); // "YWJj"
    // The check digit 1 is added, which makes the 13 characters.
    const GrayImage ean = ean13("400638133393");
    const int gap = 40;
    // The barcode starts 40 pixels lower than the QR code but stays within its height, and lies
    // wholly to the right of it.
    const GrayImage both = compose(qr.width + ean.width + 3 * gap, qr.height + 2 * gap,
                                   {{&qr, gap, gap}, {&ean, qr.width + 2 * gap, gap + 40}});
    const auto symbols = scanAllSymbologies(both);
    ASSERT_EQ(symbols.size(), 2u);
    const std::string joined = symbols[0].second + symbols[1].second;
    // 17 is not a multiple of 4, so the joined text cannot be base64 whichever symbol comes first.
    ASSERT_EQ(joined.size(), 17u);

    TempDir dir;
    ASSERT_TRUE(writeGrayPng(dir.file("both.png"), both));
    const Reading fromFile = readFile(dir.file("both.png"));
    // False although two symbols were found: the return value tells whether the text was decoded,
    // and result still carries what was read.
    EXPECT_FALSE(fromFile.ok);
    EXPECT_EQ(fromFile.result, joined);
    const Reading fromPixels = readPixels(rgbOf(both));
    EXPECT_FALSE(fromPixels.ok);
    EXPECT_EQ(fromPixels.result, joined);
}

// Texts whose generated symbol makes the scanner report a false linear
// symbol inside the QR code; only the QR symbol's text may count.
TEST(QrRead, FalseSymbolsInsideTheQrCodeAreNotJoined)
{
    const std::string texts[] = {"\x9d\x43\x77\xd4", "\xd0\x49\x9a\x32"};
    TempDir dir;
    QRGenerator generator;
    for (const std::string& text : texts) {
        SCOPED_TRACE(base64Of(text));
        const RgbImage rgb = generatedRgb(text);
        // Scanned with every symbology enabled to show that zbar does report something besides the
        // QR code. Unlike the barcode in the test above, these extra symbols lie inside the code
        // and must add nothing.
        const auto symbols = scanAllSymbologies(redBytesOf(rgb));
        ASSERT_GT(symbols.size(), 1u) << "no false symbol: the case proves nothing";

        const Reading fromPixels = readPixels(rgb);
        EXPECT_TRUE(fromPixels.ok);
        EXPECT_EQ(fromPixels.result, text);
        ASSERT_TRUE(generator.GeneratorQR(text, dir.file("qr.png"), 255));
        const Reading fromFile = readFile(dir.file("qr.png"));
        EXPECT_TRUE(fromFile.ok);
        EXPECT_EQ(fromFile.result, text);
    }
}

// Symbols that no generator made: decoded when they happen to be base64,
// handed back as they are when not.
TEST(QrRead, ForeignSymbolTexts)
{
    // "ABCDE" has 5 characters, not a multiple of 4, so it comes back undecoded. The other failing
    // texts are expected in zbar's UTF-8 form, not as the bytes that were painted.
    const struct {
        const char* raw;
        bool ok;
        const char* result;
    } cases[] = {
        {"ABCDE", false, "ABCDE"},
        {"QUJD", true, "ABC"},
        // zbar guesses the encoding of other bytes and hands back UTF-8.
        {"caf\xe9", false, "caf\xc3\xa9"},                              // ISO 8859-1
        {"\x93\xfa\x96\x7b", false, "\xe6\x97\xa5\xe6\x9c\xac"},          // Shift-JIS
        {"\xa4\xa4\xa4\xe5", false, "\xe4\xb8\xad\xe6\x96\x87"},          // Big5
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        const GrayImage qr = paintedQr(c.raw, 8, 0);
        // The symbol is painted at 8 pixels per module without a margin; 32 pixels add the
        // 4-module quiet zone.
        const int margin = 32;
        const GrayImage framed = compose(qr.width + 2 * margin, qr.height + 2 * margin,
                                         {{&qr, margin, margin}});
        ASSERT_TRUE(writeGrayPng(dir.file("raw.png"), framed));
        const Reading fromFile = readFile(dir.file("raw.png"));
        EXPECT_EQ(fromFile.ok, c.ok);
        EXPECT_EQ(fromFile.result, c.result);
        const Reading fromPixels = readPixels(rgbOf(framed));
        EXPECT_EQ(fromPixels.ok, c.ok);
        EXPECT_EQ(fromPixels.result, c.result);
    }
}

// ---- the pixel reader: entry text, colours, bad arguments ----

TEST(QrRead, PixelReaderDecodesTheEntryTextAndTheSymbolsTogether)
{
    const RgbImage xyz = generatedRgb("xyz"); // "eHl6"
    // The entry and the symbol's text are joined before decoding: "QUJD" and "eHl6" become
    // "QUJDeHl6". An entry that breaks the base64 therefore leaves the symbol's part undecoded
    // too.
    const struct {
        const char* entry;
        bool ok;
        const char* result;
    } cases[] = {
        {"QUJD", true, "ABCxyz"},
        {"QQ==", true, "A"},        // decoding stops at the entry's padding
        {"abc", false, "abceHl6"},  // 7 characters: not base64
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const Reading reading = readPixels(xyz, c.entry);
        EXPECT_EQ(reading.ok, c.ok);
        EXPECT_EQ(reading.result, c.result);
    }
}

// Red and white both have 255 as their first byte, so a red code on white looks blank to the
// reader and gives no symbol. Blue has 0 there and reads like black.
TEST(QrRead, PixelReaderTakesTheRedByte)
{
    const GrayImage qr = redBytesOf(generatedRgb("colour"));
    const unsigned char white[3] = {255, 255, 255};
    const unsigned char red[3] = {255, 0, 0};
    const unsigned char blue[3] = {0, 0, 255};

    const Reading onRed = readPixels(twoColour(qr, red, white), "entry");
    EXPECT_FALSE(onRed.ok);
    EXPECT_EQ(onRed.result, "entry");
    const Reading onBlue = readPixels(twoColour(qr, blue, white));
    EXPECT_TRUE(onBlue.ok);
    EXPECT_EQ(onBlue.result, "colour");
}

// Nothing to scan: false with the entry text untouched. The pixels are null
// where they must not be read at all.
TEST(QrRead, PixelReaderFailuresKeepTheEntryText)
{
    const GrayImage blank = compose(64, 48, {});
    const RgbImage white = rgbOf(blank);
    // 3 x 30000 x 30000 is 2.7 billion, past the largest 32-bit int. 65536 x 65536 is 2^32, which
    // would wrap to 0 in 32 bits and pass for an empty image, so the product has to be checked in
    // a wider type or before multiplying.
    const struct {
        const char* name;
        const unsigned char* pixels;
        int width, height;
    } cases[] = {
        {"no symbol", white.pixels.data(), white.width, white.height},
        {"width 0", nullptr, 0, 10},
        {"height 0", nullptr, 10, 0},
        {"0 x 0", nullptr, 0, 0},
        {"negative width", nullptr, -5, 10},
        {"negative height", nullptr, 10, -5},
        {"3 x width x height beyond 2^31 - 1", nullptr, 30000, 30000},
        {"width x height beyond int", nullptr, 65536, 65536},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The blank picture needs 3 x 64 x 48 = 9216 bytes, so sizes 0 and -1 are refused as too
        // short and 1 << 30 is the one that gets as far as a scan. The bad dimensions must fail
        // whatever size is claimed.
        for (int pixelSize : {0, -1, 1 << 30}) {
            std::string result = "QUJD";
            QRReader reader;
            EXPECT_FALSE(reader.ReadQR(c.pixels, pixelSize, c.width, c.height, result));
            EXPECT_EQ(result, "QUJD");
        }
    }
}

// Only the first 3 * width * height bytes are read, and a buffer shorter
// than that, or none, is refused before any byte is read. The buffers are
// exactly sized, so the sanitizer build sees a read past them.
TEST(QrRead, PixelReaderReadsOnlyTheBufferItIsGiven)
{
    const RgbImage rgb = generatedRgb("bounded");
    const int size = static_cast<int>(rgb.pixels.size());
    std::string exact;
    EXPECT_TRUE(QRReader().ReadQR(rgb.pixels.data(), size, rgb.width, rgb.height, exact));
    EXPECT_EQ(exact, "bounded");

    // A separate vector rather than a smaller size on the same buffer, so that the missing byte is
    // really outside the allocation.
    const std::vector<unsigned char> oneShort(rgb.pixels.begin(), rgb.pixels.end() - 1);
    // 3 x 30000 x 20000 is 1.8 billion, which still fits an int. That case is refused because the
    // buffer is shorter, not because the product overflows.
    const struct {
        const char* name;
        const unsigned char* pixels;
        int pixelSize;
        int width, height;
    } cases[] = {
        {"one byte short", oneShort.data(), size - 1, rgb.width, rgb.height},
        {"null pixels", nullptr, size, rgb.width, rgb.height},
        {"negative size", rgb.pixels.data(), -1, rgb.width, rgb.height},
        {"size 0", rgb.pixels.data(), 0, rgb.width, rgb.height},
        {"a row more than the buffer", rgb.pixels.data(), size, rgb.width, rgb.height + 1},
        {"1.8 GB declared", rgb.pixels.data(), size, 30000, 20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string result = "QUJD";
        EXPECT_FALSE(QRReader().ReadQR(c.pixels, c.pixelSize, c.width, c.height, result));
        EXPECT_EQ(result, "QUJD");
    }
}

// ---- the file reader's failures ----

TEST(QrRead, FileReaderFailuresEmptyTheResult)
{
    // Four ways to fail: no file, a file that is not a PNG, a sound PNG without a symbol, and a
    // PNG that breaks off. readFile starts from "left over", so an empty result shows that the
    // reader cleared it.
    TempDir dir;
    writeFileBytes(dir.file("text.png"), {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'});
    ASSERT_TRUE(writeGrayPng(dir.file("blank.png"), compose(64, 48, {})));
    QRGenerator generator;
    ASSERT_TRUE(generator.GeneratorQR("cut short", dir.file("full.png"), 255));
    std::vector<unsigned char> bytes = readFileBytes(dir.file("full.png"));
    // Half the file keeps the PNG signature and header, so the failure comes while the image data
    // is being decoded.
    bytes.resize(bytes.size() / 2);
    writeFileBytes(dir.file("cut.png"), bytes);

    for (const char* name : {"missing.png", "text.png", "blank.png", "cut.png"}) {
        SCOPED_TRACE(name);
        const Reading reading = readFile(dir.file(name));
        EXPECT_FALSE(reading.ok);
        EXPECT_EQ(reading.result, "");
    }
}

// ---- threads ----

TEST(QrRead, ReadersOnEightThreadsAtOnce)
{
    // The pictures and files are finished before any thread starts; the threads then only read
    // them.
    const std::vector<std::string> texts = {"one", "two", "three", randomText(300, 8)};
    std::vector<RgbImage> images;
    TempDir dir;
    QRGenerator generator;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        images.push_back(generatedRgb(texts[i]));
        ASSERT_TRUE(generator.GeneratorQR(texts[i], dir.file(std::to_string(i) + ".png"), 255));
    }

    // One counter per thread, so no lock is needed: each thread writes its own element and the
    // vector is not resized. The counters are compared after the joins.
    std::vector<int> failures(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round) {
                // Thread 5 reads texts 1, 2 and 3 in its three rounds, so different threads work
                // on different texts at the same time.
                const std::size_t i = static_cast<std::size_t>(t + round) % texts.size();
                const std::string expected = upToFirstZero(texts[i]);
                // Odd threads use the pixel reader and even ones the file reader, which runs both
                // overloads side by side.
                const Reading reading = t % 2 ? readPixels(images[i])
                                              : readFile(dir.file(std::to_string(i) + ".png"));
                failures[t] += !reading.ok || reading.result != expected;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Counts the threads without a failure; it must be all eight.
    EXPECT_EQ(std::count(failures.begin(), failures.end(), 0), 8);
}

} // namespace
