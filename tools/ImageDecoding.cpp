/*
 * Turns one named input into the bytes its symbols carry, or into a status and a one-line error.
 * The input is read whole, its signature picks the PNG or JPEG reader, and the gray image goes to
 * readPayload. Each stage starts only when the one before it reported no problem.
 */
#include "ImageDecoding.h"

#include "Diagnostics.h"
#include "InputBytes.h"
#include "JpegGrayReader.h"
#include "PngGrayReader.h"
#include "SymbolPayload.h"

#include <new>

namespace {

DecodeOutcome failed(ExitStatus status, const std::string& error)
{
    DecodeOutcome outcome;
    outcome.status = status;
    outcome.error = error;
    return outcome;
}

ReadProblem readGray(const std::string& bytes, const ImageLimits& limits, GrayImage& image)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (hasPngSignature(data, bytes.size()))
        return readPngGray(data, bytes.size(), limits, image);
    if (hasJpegSignature(data, bytes.size()))
        return readJpegGray(data, bytes.size(), limits, image);
    return "not a PNG or JPEG image";
}

DecodeOutcome decode(const std::string& name, const DecodeLimits& limits)
{
    std::string input;
    const InputProblem unread = readInputBytes(name, limits.maxInputBytes, input);
    // Tested first, since only this failure can be helped by the option named in the hint.
    if (unread.tooLarge)
        return failed(kExitFailure, "cannot read: " + unread.reason + " (see --max-bytes)");
    if (!unread.reason.empty())
        return failed(kExitFailure, "cannot read: " + unread.reason);

    GrayImage image;
    const ReadProblem problem = readGray(input, limits.image, image);
    if (!problem.empty())
        return failed(kExitFailure, "cannot read: " + problem);
    input = std::string(); // the encoded image is not needed beside its pixels

    DecodeOutcome outcome;
    switch (readPayload(image, outcome.bytes)) {
    case PayloadVerdict::kDecoded:
        // The status is still its default, kExitOk, and readPayload has filled in the bytes.
        return outcome;
    case PayloadVerdict::kNoSymbol:
        return failed(kExitNoSymbol, "no QR code found");
    case PayloadVerdict::kNotBase64:
        // The text found goes into the message through printable, so that line breaks in it can't
        // split the error.
        return failed(kExitNoSymbol, "the symbol's text is not base64: " + printable(outcome.bytes));
    }
    return failed(kExitFailure, "cannot decode");
}

} // namespace

DecodeOutcome decodeInput(const std::string& name, const DecodeLimits& limits)
{
    try {
        // Buffers taken before memory ran out are released as the exception leaves decode.
        return decode(name, limits);
    } catch (const std::bad_alloc&) {
        return failed(kExitFailure, "out of memory");
    }
}
