#include <brevane/QRBase64.h>

#include "support/ArbitraryBytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using brevane_test::allByteValues;

const std::string kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Bytes written past the measured length land here and show up as a change.
const unsigned char kGuard = 0xA5;
const std::size_t kGuardBytes = 16;

const unsigned char* bytesOf(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

using Codec = unsigned long (*)(const unsigned char*, unsigned long, unsigned char*);

// Measures, fills a buffer of exactly the measured length followed by guard
// bytes, and checks that both calls agree and the guard is intact.
std::string runMeasured(Codec codec, const std::string& input)
{
    const unsigned long measured = codec(bytesOf(input), input.size(), nullptr);
    std::vector<unsigned char> buffer(measured + kGuardBytes, kGuard);
    const unsigned long filled = codec(bytesOf(input), input.size(), buffer.data());
    EXPECT_EQ(measured, filled);
    for (std::size_t i = measured; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], kGuard) << "written past the measured length at " << i;
    return std::string(buffer.begin(), buffer.begin() + static_cast<long>(measured));
}

std::string encode(const std::string& bytes) { return runMeasured(QRBase64::Encode, bytes); }
std::string decode(const std::string& text) { return runMeasured(QRBase64::Decode, text); }

TEST(Base64Encode, KnownTextsWithEveryTail)
{
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string(1, '\0'), "AA=="},
        {std::string("\0\0\0", 3), "AAAA"},
        {"\xFB\xFF", "+/8="},
        {"\xFF\xFF\xFF", "////"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encode(c.bytes), c.text) << "input of " << c.bytes.size() << " bytes";
}

TEST(Base64Encode, EveryAlphabetCharacterStandsForItsIndex)
{
    // The 6-bit values 0..63 packed into 48 bytes encode to the alphabet itself.
    std::string packed;
    for (int v = 0; v < 64; v += 4) {
        const unsigned bits = (v << 18) | ((v + 1) << 12) | ((v + 2) << 6) | (v + 3);
        packed += static_cast<char>(bits >> 16);
        packed += static_cast<char>((bits >> 8) & 0xFF);
        packed += static_cast<char>(bits & 0xFF);
    }
    EXPECT_EQ(encode(packed), kAlphabet);
    EXPECT_EQ(decode(kAlphabet), packed);
}

TEST(Base64Encode, LongOutputHasNoLineBreakOrTerminator)
{
    const std::string bytes(100, '\x5A');
    const std::string text = encode(bytes); // the guard check covers byte 136
    ASSERT_EQ(text.size(), 136u);
    EXPECT_EQ(text.find_first_not_of(kAlphabet + "="), std::string::npos);
    EXPECT_EQ(text.substr(134), "==");
}

TEST(Base64Encode, EmptyInputWritesNothing)
{
    unsigned char buffer[4] = {kGuard, kGuard, kGuard, kGuard};
    EXPECT_EQ(QRBase64::Encode(bytesOf("x"), 0, buffer), 0u);
    EXPECT_EQ(buffer[0], kGuard);
}

TEST(Base64Decode, PaddingStopAndReject)
{
    const struct {
        std::string text;
        std::string bytes; // empty: the text is rejected (result 0)
    } cases[] = {
        {"", ""},
        // Length not a multiple of 4.
        {"Zm9", ""},
        {"Zm9vY", ""},
        {"Zm9vYg", ""},
        {"Zm9vYmE", ""},
        // Padding.
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9vYmFy", "foobar"},
        {"====", ""},
        {"Z===", ""},
        {"Zg=A", "f"},
        // Decoding stops at the first group that ends early; what follows,
        // valid or not, is not read.
        {"Zg==Zm9v", "f"},
        {"Zm8=!!!!", "fo"},
        {"Zg==\xFF\xFF\xFF\xFF", "f"},
        // A later group rejected in its first or second place rejects all.
        {"Zm9v=AAA", ""},
        {"Zm9vA=AA", ""},
        {"Zm9vZm9vZ\n==", ""},
        // Left-over low bits of the last character are dropped unchecked.
        {"Zh==", "f"},
        {"Zv==", "f"},
        {"Zm9=", "fo"},
        {"Zm/=", "fo"},
        {"+/8=", "\xFB\xFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decode(c.text), c.bytes) << "text \"" << c.text << "\"";
}

TEST(Base64Decode, BytesOutsideTheAlphabetInEveryGroupPlace)
{
    // Each outside byte takes place p of the first or of a later group of a
    // text otherwise spelling "foo" per group.
    const std::string outside[] = {"=", " ", "\t", "\n", "\r", "-", "_", ".",
                                   std::string(1, '\0'), "\x80", "\xC3", "\xFF"};
    for (const std::string& bad : outside) {
        for (int group = 0; group < 2; ++group) {
            for (int place = 0; place < 4; ++place) {
                std::string text;
                for (int g = 0; g < group; ++g)
                    text += "Zm9v";
                std::string damaged = "Zm9v";
                damaged.replace(place, 1, bad);
                text += damaged + "Zm9v";

                std::string expected;
                if (place >= 2) {
                    for (int g = 0; g < group; ++g)
                        expected += "foo";
                    expected += std::string("foo").substr(0, place - 1);
                }
                EXPECT_EQ(decode(text), expected)
                    << "byte " << int(static_cast<unsigned char>(bad[0])) << " in group "
                    << group << " place " << place;
            }
        }
    }
}

TEST(Base64Decode, OnlyTheAlphabetIsAccepted)
{
    for (int v = 0; v < 256; ++v) {
        const char c = static_cast<char>(v);
        const bool inAlphabet = kAlphabet.find(c) != std::string::npos;
        EXPECT_EQ(decode(std::string(1, c) + "AAA").size(), inAlphabet ? 3u : 0u)
            << "byte " << v;
    }
}

TEST(Base64Decode, EveryByteAtEveryPlaceOfTextsUpTo40Groups)
{
    // The decoder tests a long text many bytes at a time, and what is left
    // of it a group at a time: with every length up to 40 groups and every
    // offset, each byte meets both. The bytes: the edges of the alphabet's
    // ranges, their neighbours, and their twins with bit 7, 6 or 5 flipped.
    const unsigned char bytes[] = {'A', 'Z', 'a', 'z', '0', '9', '+', '/', '@', '[', '`', '{',
                                   '*', ',', '.', ':', '=', 0x00, 0x7F, 0x80, 0xFF, 0xC1,
                                   0xDA, 0xE1, 0xFA, 0xB0, 0xB9, 0xAB, 0xAF, 0x01, 0x1A, 0x21,
                                   0x0B, 0x0F, 0x10, 0x19};
    for (std::size_t groups = 1; groups <= 40; ++groups) {
        std::string text;
        for (std::size_t g = 0; g < groups; ++g)
            text += "Zm9v";
        for (std::size_t at = 0; at < text.size(); ++at) {
            for (unsigned char value : bytes) {
                const char byte = static_cast<char>(value);
                std::string changed = text;
                changed[at] = byte;
                const std::string decoded = decode(changed);
                if (kAlphabet.find(byte) != std::string::npos) {
                    // Whole groups of the alphabet encode back to themselves.
                    ASSERT_EQ(encode(decoded), changed) << "at " << at;
                    continue;
                }
                const std::size_t place = at % 4;
                std::string expected;
                if (place >= 2) {
                    for (std::size_t g = 0; g < at / 4; ++g)
                        expected += "foo";
                    expected += std::string("foo").substr(0, place - 1);
                }
                ASSERT_EQ(decoded, expected)
                    << "byte " << int(value) << " at " << at << " of " << text.size();
            }
        }
    }
}

TEST(Base64Decode, OnlyTheAlphabetIsAcceptedAnywhereInALongText)
{
    // Every byte value at every offset of a text of 40 groups.
    std::string text;
    for (int g = 0; g < 40; ++g)
        text += "Zm9v";
    for (int v = 0; v < 256; ++v) {
        const char c = static_cast<char>(v);
        const bool inAlphabet = kAlphabet.find(c) != std::string::npos;
        for (std::size_t at = 0; at < text.size(); ++at) {
            std::string changed = text;
            changed[at] = c;
            const std::size_t place = at % 4;
            const std::size_t expected = inAlphabet ? 120 : place < 2 ? 0 : at / 4 * 3 + place - 1;
            ASSERT_EQ(decode(changed).size(), expected) << "byte " << v << " at " << at;
        }
    }
}

TEST(Base64Decode, RejectedTextWritesNothing)
{
    // The measuring call says 0, so a caller may pass a buffer with no room.
    const std::string text = "Zm9vZm9v=AAA";
    unsigned char buffer[8] = {kGuard, kGuard, kGuard, kGuard, kGuard, kGuard, kGuard, kGuard};
    EXPECT_EQ(QRBase64::Decode(bytesOf(text), text.size(), buffer), 0u);
    for (unsigned char b : buffer)
        EXPECT_EQ(b, kGuard);
}

TEST(Base64RoundTrip, AllByteValuesAtEveryLength)
{
    const std::string bytes = allByteValues() + allByteValues().substr(0, 3);
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        const std::string input = bytes.substr(0, length);
        const std::string text = encode(input);
        ASSERT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(decode(text), input) << "length " << length;
    }
}

TEST(Base64RoundTrip, RandomInputs)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 2000; ++round) {
        std::string input(random() % 300, '\0');
        for (char& c : input)
            c = static_cast<char>(random());
        ASSERT_EQ(decode(encode(input)), input);
    }
}

TEST(Base64Decode, MeasureEqualsFillForRandomTexts)
{
    // Mostly alphabet characters and "=", with a few arbitrary bytes, so that
    // accepted, stopped and rejected texts all occur. runMeasured checks the
    // two calls agree and nothing lands past the measured length.
    std::mt19937 random(77);
    const std::string letters = kAlphabet + "====";
    int accepted = 0, rejected = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::size_t length = random() % 4 == 0 ? random() % 40 : 4 * (random() % 10 + 1);
        std::string text(length, '\0');
        for (char& c : text)
            c = random() % 16 == 0 ? static_cast<char>(random())
                                   : letters[random() % letters.size()];
        (decode(text).empty() ? rejected : accepted)++;
    }
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(rejected, 1000);
}

} // namespace
