#include <iconv.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

struct Result {
    size_t status;
    int error;
    std::string out;
    size_t consumed;
};

// Converts INPUT into a buffer of ROOM bytes.
Result convert(const char* to, const char* from, const std::string& input, size_t room = 64)
{
    iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, (iconv_t)-1) << from << " to " << to;
    if (cd == (iconv_t)-1)
        return {};
    std::string in_copy = input;
    std::string out_buffer(room, '\0');
    char* in = &in_copy[0];
    size_t in_left = in_copy.size();
    char* out = &out_buffer[0];
    size_t out_left = room;
    errno = 0;
    const size_t status = iconv(cd, &in, &in_left, &out, &out_left);
    const int error = errno;
    EXPECT_EQ(iconv_close(cd), 0);
    EXPECT_EQ(in_copy.size() - in_left, static_cast<size_t>(in - &in_copy[0]));
    EXPECT_EQ(room - out_left, static_cast<size_t>(out - &out_buffer[0]));
    return {status, error, out_buffer.substr(0, room - out_left), input.size() - in_left};
}

TEST(Iconv, ConvertsEachEncodingZbarAsksForToUtf8)
{
    const struct {
        const char* from;
        std::string in;
        std::string utf8;
    } cases[] = {
        {"UTF-8", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"ISO8859-1", "caf\xE9", "caf\xC3\xA9"},
        {"ISO8859-2", "\xB1", "\xC4\x85"},           // a with ogonek
        {"ISO8859-5", "\xD0", "\xD0\xB0"},           // Cyrillic a
        {"ISO8859-7", "\xE1", "\xCE\xB1"},           // Greek alpha
        {"ISO8859-15", "\xA4", "\xE2\x82\xAC"},      // euro sign
        {"SJIS", "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},  // Japan
        {"SJIS", "\xB1", "\xEF\xBD\xB1"},            // half-width katakana a
        {"BIG-5", "\xA4\xA4\xA4\xE5", "\xE4\xB8\xAD\xE6\x96\x87"},  // Chinese
        {"CP437", "\x81\xDB", "\xC3\xBC\xE2\x96\x88"},  // u umlaut, full block
    };
    for (const auto& c : cases) {
        const Result r = convert("UTF-8", c.from, c.in);
        EXPECT_EQ(r.status, 0u) << c.from;
        EXPECT_EQ(r.out, c.utf8) << c.from;
        EXPECT_EQ(r.consumed, c.in.size()) << c.from;
    }
}

// zbar tries encodings in turn and keeps the first that accepts the bytes,
// so invalid input must fail, and leave the buffers as they were.
TEST(Iconv, RejectsBytesInvalidInTheSourceEncoding)
{
    const struct {
        const char* from;
        std::string in;
    } cases[] = {
        {"UTF-8", "\xC3\x28"},          // lead byte without its continuation
        {"UTF-8", "\xC0\xAF"},          // overlong slash
        {"UTF-8", "abc\xE2\x82"},       // cut short at the end
        {"SJIS", "\x81\x20"},           // lead byte and a non-trail byte
        {"BIG-5", "\xA4\x20"},
        // User-defined codes, which Windows maps to the Private Use Area:
        // zbar must go on to guess Shift-JIS for these bytes.
        {"BIG-5", "\x93\xFA\x96\x7B"},
        {"SJIS", "\xF0\x40"},
    };
    for (const auto& c : cases) {
        const Result r = convert("UTF-8", c.from, c.in);
        EXPECT_EQ(r.status, (size_t)-1) << c.from;
        EXPECT_EQ(r.error, EILSEQ) << c.from;
        EXPECT_EQ(r.consumed, 0u) << c.from;
        EXPECT_TRUE(r.out.empty()) << c.from;
    }
}

TEST(Iconv, TooSmallAnOutputConvertsNothing)
{
    const Result r = convert("UTF-8", "ISO8859-1", "caf\xE9", 4);
    EXPECT_EQ(r.status, (size_t)-1);
    EXPECT_EQ(r.error, E2BIG);
    EXPECT_EQ(r.consumed, 0u);

    const Result exact = convert("UTF-8", "ISO8859-1", "caf\xE9", 5);
    EXPECT_EQ(exact.status, 0u);
    EXPECT_EQ(exact.out, "caf\xC3\xA9");
}

TEST(Iconv, CharactersTheTargetLacksAreRejected)
{
    const Result r = convert("ISO8859-1", "UTF-8", "\xE2\x82\xAC");  // euro sign
    EXPECT_EQ(r.status, (size_t)-1);
    EXPECT_EQ(r.error, EILSEQ);
}

TEST(Iconv, OpensOnlyKnownNamesCaseIgnored)
{
    for (const char* name : {"utf-8", "iso8859-1", "ISO-8859-2", "sjis", "Big-5", "cp437"}) {
        iconv_t cd = iconv_open("UTF-8", name);
        EXPECT_NE(cd, (iconv_t)-1) << name;
        if (cd != (iconv_t)-1)
            iconv_close(cd);
    }
    // ISO 8859-11 and -14 have no Windows code page; the rest are not names.
    for (const char* name : {"ISO8859-11", "ISO8859-14", "ISO8859-", "ISO8859-1x", "EBCDIC", ""}) {
        errno = 0;
        EXPECT_EQ(iconv_open("UTF-8", name), (iconv_t)-1) << name;
        EXPECT_EQ(errno, EINVAL) << name;
    }
}

TEST(Iconv, NoInputIsNothingToDo)
{
    iconv_t cd = iconv_open("UTF-8", "SJIS");
    ASSERT_NE(cd, (iconv_t)-1);
    char buffer[4];
    char* out = buffer;
    size_t out_left = sizeof buffer;
    EXPECT_EQ(iconv(cd, nullptr, nullptr, &out, &out_left), 0u);
    EXPECT_EQ(out_left, sizeof buffer);
    EXPECT_EQ(iconv_close(cd), 0);
}

TEST(Iconv, BadHandlesAreRefused)
{
    char* in = nullptr;
    size_t left = 0;
    errno = 0;
    EXPECT_EQ(iconv((iconv_t)-1, &in, &left, &in, &left), (size_t)-1);
    EXPECT_EQ(errno, EBADF);
    errno = 0;
    EXPECT_EQ(iconv_close((iconv_t)-1), -1);
    EXPECT_EQ(errno, EBADF);
}

}  // namespace
