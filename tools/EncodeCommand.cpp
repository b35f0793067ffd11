#include "EncodeCommand.h"

#include "Diagnostics.h"
#include "InputBytes.h"
#include "OptionValues.h"
#include "PngOutput.h"
#include "QrPicture.h"
#include "ReplaceFile.h"
#include "StandardStreams.h"
#include "Usage.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr const char* kStandardOutput = "-";

// No symbol holds more: 3057 digits fit a version 40 symbol at level H, and
// the base64 text of some inputs is all digits, 4 for every 3 bytes. Reading
// standard input stops one byte past it.
constexpr unsigned long long kLargestText = 3057 / 4 * 3;

constexpr unsigned long long kLargestMargin = 1000; // modules

struct EncodeRequest {
    std::string text;
    bool hasText = false; // absent: the text is all of standard input
    std::string output;
    bool hasOutput = false;
    unsigned char alpha = 255;
    int margin = 0; // modules of white around the symbol
    bool helpOnly = false;
};

ExitStatus parseValue(const std::string& option, const std::string& value,
                      EncodeRequest& request)
{
    unsigned long long number = 0;
    if (option == "-o") {
        request.output = value;
        request.hasOutput = true;
    } else if (option == "--alpha") {
        if (!parseWholeNumber(value, 0, 255, number))
            return usageError("--alpha takes a whole number from 0 to 255, not '" + value + "'");
        request.alpha = static_cast<unsigned char>(number);
    } else {
        if (!parseWholeNumber(value, 0, kLargestMargin, number))
            return usageError("--margin takes a whole number from 0 to 1000, not '" + value + "'");
        request.margin = static_cast<int>(number);
    }
    return kExitOk;
}

// Options may stand before or after TEXT; "--" makes the rest TEXT, so that
// a text may begin with "-".
ExitStatus parseArguments(const std::vector<std::string>& arguments, EncodeRequest& request)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            if (request.hasText)
                return usageError("encode takes one TEXT; quote a text with spaces");
            request.text = argument;
            request.hasText = true;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            request.helpOnly = true;
            return kExitOk;
        } else if (argument == "-o" || argument == "--alpha" || argument == "--margin") {
            if (i + 1 == arguments.size())
                return usageError(argument + " needs a value");
            const ExitStatus parsed = parseValue(argument, arguments[++i], request);
            if (parsed != kExitOk)
                return parsed;
        } else {
            return usageError("unknown option '" + argument + "' for encode");
        }
    }
    if (!request.hasOutput)
        return usageError("encode needs -o FILE (or -o - for standard output)");
    if (request.output.empty())
        return usageError("-o needs a file name");
    return kExitOk;
}

// howLong: "1500 bytes", "more than 2292 bytes".
ExitStatus reportTooLong(const std::string& howLong)
{
    reportError("text too long for a QR code at error-correction level H (" + howLong + ")");
    return kExitFailure;
}

ExitStatus readText(EncodeRequest& request)
{
    if (request.hasText)
        return kExitOk;
    const InputProblem problem = readInputBytes(kStandardInputName, kLargestText, request.text);
    if (problem.tooLarge)
        return reportTooLong(problem.reason);
    if (!problem.reason.empty()) {
        reportError("cannot read standard input: " + problem.reason);
        return kExitFailure;
    }
    return kExitOk;
}

ExitStatus writePng(const EncodeRequest& request, const std::string& png)
{
    if (request.output == kStandardOutput) {
        errno = 0;
        if (writeStandardOutput(png.data(), png.size()))
            return kExitOk;
        reportError(std::string("cannot write to standard output: ") +
                    (errno != 0 ? std::strerror(errno) : "write error"));
        return kExitFailure;
    }
    const std::string reason = replaceFile(request.output, png.data(), png.size());
    if (reason.empty())
        return kExitOk;
    reportError("cannot write " + request.output + ": " + reason);
    return kExitFailure;
}

ExitStatus encode(const EncodeRequest& request)
{
    RgbImage image;
    switch (drawSymbol(request.text, image)) {
    case DrawVerdict::kDrawn:
        break;
    case DrawVerdict::kTooLong:
        return reportTooLong(std::to_string(request.text.size()) + " bytes");
    case DrawVerdict::kOutOfMemory:
        reportError("out of memory");
        return kExitFailure;
    }
    addQuietZone(image, request.margin);
    std::string png;
    if (!encodeRgbaPng(image, request.alpha, png)) {
        reportError("cannot encode the PNG image");
        return kExitFailure;
    }
    return writePng(request, png);
}

} // namespace

ExitStatus runEncode(const std::vector<std::string>& arguments)
{
    EncodeRequest request;
    const ExitStatus parsed = parseArguments(arguments, request);
    if (parsed != kExitOk)
        return parsed;
    if (request.helpOnly)
        return printUsage();
    const ExitStatus read = readText(request);
    if (read != kExitOk)
        return read;
    if (request.text.empty()) {
        reportError("nothing to encode: the text is empty");
        return kExitFailure;
    }
    return encode(request);
}
