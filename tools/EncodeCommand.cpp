#include "EncodeCommand.h"

#include "Diagnostics.h"
#include "PixelLayouts.h"
#include "StandardStreams.h"
#include "Usage.h"

#include <brevane/PNGHelper.h>
#include <brevane/QRGenerator.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int kPngColorTypeRgba = 6;
constexpr const char* kStandardOutput = "-";

struct EncodeRequest {
    std::string text;
    bool hasText = false; // absent: the text is all of standard input
    std::string output;
    bool hasOutput = false;
    unsigned char alpha = 255;
    bool helpOnly = false;
};

struct MallocFree {
    void operator()(void* block) const { std::free(block); }
};

bool parseAlpha(const std::string& value, unsigned char& alpha)
{
    if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int number = std::atoi(value.c_str());
    if (number > 255)
        return false;
    alpha = static_cast<unsigned char>(number);
    return true;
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
        } else if (argument == "-o" || argument == "--alpha") {
            if (i + 1 == arguments.size())
                return usageError(argument + " needs a value");
            const std::string& value = arguments[++i];
            if (argument == "-o") {
                request.output = value;
                request.hasOutput = true;
            } else if (!parseAlpha(value, request.alpha)) {
                return usageError("--alpha takes a whole number from 0 to 255, not '" + value + "'");
            }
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

// Generation fails before any file is touched only when no symbol can hold
// the text; so telling "too long" from "cannot write" needs one more try.
bool fitsQrSymbol(const std::string& text)
{
    unsigned char* pixels = nullptr;
    long size = 0;
    int width = 0;
    int height = 0;
    const bool fits = QRGenerator().GeneratorQR(text, &pixels, &size, &width, &height, true);
    std::free(pixels);
    return fits;
}

ExitStatus reportTooLong(const std::string& text)
{
    reportError("text too long for a QR code at error-correction level H (" +
                std::to_string(text.size()) + " bytes)");
    return kExitFailure;
}

ExitStatus encodeToFile(const EncodeRequest& request)
{
    errno = 0;
    if (QRGenerator().GeneratorQR(request.text, request.output, request.alpha))
        return kExitOk;
    const int writeError = errno;
    if (!fitsQrSymbol(request.text))
        return reportTooLong(request.text);
    std::string message = "cannot write " + request.output;
    if (writeError != 0)
        message += std::string(": ") + std::strerror(writeError);
    reportError(message);
    return kExitFailure;
}

ExitStatus encodeToStandardOutput(const EncodeRequest& request)
{
    unsigned char* rgb = nullptr;
    long rgbSize = 0;
    int width = 0;
    int height = 0;
    if (!QRGenerator().GeneratorQR(request.text, &rgb, &rgbSize, &width, &height, true))
        return reportTooLong(request.text);
    const std::unique_ptr<unsigned char, MallocFree> rgbOwner(rgb);

    const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
    const std::size_t rgbaSize = pixelCount * 4;
    const std::unique_ptr<unsigned char[]> rgba(new unsigned char[rgbaSize]);
    rgbToRgba(rgb, pixelCount, request.alpha, rgba.get());

    char* png = nullptr;
    long pngSize = 0;
    if (!PNGHelper::GetPngDataFromPiexlData(rgba.get(), static_cast<long>(rgbaSize),
                                            static_cast<unsigned int>(width),
                                            static_cast<unsigned int>(height),
                                            kPngColorTypeRgba, 8, &png, pngSize)) {
        reportError("cannot encode the PNG image");
        return kExitFailure;
    }
    const std::unique_ptr<char, MallocFree> pngOwner(png);
    if (!writeStandardOutput(png, static_cast<std::size_t>(pngSize))) {
        reportError("cannot write to standard output");
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace

ExitStatus runEncode(const std::vector<std::string>& arguments)
{
    EncodeRequest request;
    const ExitStatus parsed = parseArguments(arguments, request);
    if (parsed != kExitOk)
        return parsed;
    if (request.helpOnly) {
        printUsage(stdout);
        return kExitOk;
    }
    if (!request.hasText && !readStandardInput(request.text)) {
        reportError("cannot read standard input");
        return kExitFailure;
    }
    if (request.text.empty()) {
        reportError("nothing to encode: the text is empty");
        return kExitFailure;
    }
    return request.output == kStandardOutput ? encodeToStandardOutput(request)
                                             : encodeToFile(request);
}
