// QRBase64: the measuring call and the writing call agree, nothing is
// written past the measured length or after a rejection, and encoding then
// decoding gives back every byte.
#include <brevane/QRBase64.h>

#include "FuzzCheck.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kGuardBytes = 16; // past the promised length
constexpr unsigned char kFill = 0xA5;

bool untouchedFrom(const std::vector<unsigned char>& buffer, std::size_t from)
{
    for (std::size_t i = from; i < buffer.size(); ++i)
        if (buffer[i] != kFill)
            return false;
    return true;
}

bool isBase64Character(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '+' || c == '/' || c == '=';
}

void checkDecode(const unsigned char* text, unsigned long length)
{
    const unsigned long measured = QRBase64::Decode(text, length, nullptr);
    FUZZ_REQUIRE(measured <= length / 4 * 3);
    if (length % 4 != 0)
        FUZZ_REQUIRE(measured == 0);
    std::vector<unsigned char> out(measured + kGuardBytes, kFill);
    FUZZ_REQUIRE(QRBase64::Decode(text, length, out.data()) == measured);
    // A rejected text writes nothing at all.
    FUZZ_REQUIRE(untouchedFrom(out, measured));
}

void checkRoundTrip(const unsigned char* bytes, unsigned long length)
{
    const unsigned long measured = QRBase64::Encode(bytes, length, nullptr);
    FUZZ_REQUIRE(measured == (length + 2) / 3 * 4);
    std::vector<unsigned char> text(measured + kGuardBytes, kFill);
    FUZZ_REQUIRE(QRBase64::Encode(bytes, length, text.data()) == measured);
    FUZZ_REQUIRE(untouchedFrom(text, measured));
    for (unsigned long i = 0; i < measured; ++i)
        FUZZ_REQUIRE(isBase64Character(text[i]));

    std::vector<unsigned char> back(length + kGuardBytes, kFill);
    FUZZ_REQUIRE(QRBase64::Decode(text.data(), measured, nullptr) == length);
    FUZZ_REQUIRE(QRBase64::Decode(text.data(), measured, back.data()) == length);
    FUZZ_REQUIRE(length == 0 || std::memcmp(back.data(), bytes, length) == 0);
    FUZZ_REQUIRE(untouchedFrom(back, length));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Exact-size copy: reading one byte too far is then an ASan report.
    const std::vector<unsigned char> input(data, data + size);
    checkDecode(input.data(), input.size());
    checkRoundTrip(input.data(), input.size());
    return 0;
}
