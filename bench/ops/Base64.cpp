/*
 * Base64 encoding and decoding as benchmark operations, each working from the fixture into a stack
 * buffer. The library has two forms: one asks for the length first and then fills, the other only
 * fills, so their difference is the cost of the length query. The bare forms make a single pass
 * with the plain codec.
 */
#include "support/Operations.h"
#include "support/PlainBase64.h"

#include <brevane/QRBase64.h>

namespace bench {

namespace {

// Room for the base64 form of the longest fixture text (950 bytes give
// 1268 characters), so that no side allocates.
constexpr unsigned long kBufferBytes = 4096;

const unsigned char* bytesOf(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Copies the result out only when the caller wants to compare it; timed runs pass null and skip
// that cost. A length of zero counts as failure.
bool keep(const unsigned char* buffer, unsigned long length, std::string* output)
{
    if (output)
        output->assign(reinterpret_cast<const char*>(buffer), length);
    return length != 0;
}

} // namespace

bool libraryBase64Encode(const Fixture& fixture, std::string* output)
{
    unsigned char buffer[kBufferBytes];
    const std::string& text = fixture.text;
    // The null destination makes this call return the length only, which is checked before
    // anything is written to the buffer.
    const unsigned long length = QRBase64::Encode(bytesOf(text), text.size(), nullptr);
    if (length > kBufferBytes)
        return false;
    return keep(buffer, QRBase64::Encode(bytesOf(text), text.size(), buffer), output);
}

// The fill pass alone, the closest match to the bare encoder, which makes no length query either.
bool libraryBase64EncodeFill(const Fixture& fixture, std::string* output)
{
    unsigned char buffer[kBufferBytes];
    const std::string& text = fixture.text;
    return keep(buffer, QRBase64::Encode(bytesOf(text), text.size(), buffer), output);
}

bool bareBase64Encode(const Fixture& fixture, std::string* output)
{
    unsigned char buffer[kBufferBytes];
    const std::string& text = fixture.text;
    return keep(buffer, plainEncode(bytesOf(text), text.size(), buffer), output);
}

// Starts from the fixture's ready base64 form, so no encoding is timed. The order is the same as
// for encoding: length, check, fill.
bool libraryBase64Decode(const Fixture& fixture, std::string* output)
{
    unsigned char buffer[kBufferBytes];
    const std::string& text = fixture.base64;
    const unsigned long length = QRBase64::Decode(bytesOf(text), text.size(), nullptr);
    if (length > kBufferBytes)
        return false;
    return keep(buffer, QRBase64::Decode(bytesOf(text), text.size(), buffer), output);
}

bool libraryBase64DecodeFill(const Fixture& fixture, std::string* output)
{
    unsigned char buffer[kBufferBytes];
    const std::string& text = fixture.base64;
    return keep(buffer, QRBase64::Decode(bytesOf(text), text.size(), buffer), output);
}

// The plain decoder's counterpart of the fill-only form above.
bool bareBase64Decode(const Fixture& fixture, std::string* output)
{
    unsigned char buffer[kBufferBytes];
    const std::string& text = fixture.base64;
    return keep(buffer, plainDecode(bytesOf(text), text.size(), buffer), output);
}

} // namespace bench
