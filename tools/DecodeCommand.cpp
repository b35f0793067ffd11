#include "DecodeCommand.h"

#include "Diagnostics.h"
#include "PixelLayouts.h"
#include "PngInputChecks.h"
#include "StandardStreams.h"
#include "Usage.h"

#include <brevane/PNGHelper.h>
#include <brevane/QRReader.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kStandardInput = "-";

struct DecodeRequest {
    std::vector<std::string> inputs;
    bool raw = false;
    bool helpOnly = false;
};

struct MallocFree {
    void operator()(unsigned char* block) const { std::free(block); }
};

ExitStatus parseArguments(const std::vector<std::string>& arguments, DecodeRequest& request)
{
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            request.inputs.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--raw") {
            request.raw = true;
        } else if (argument == "--help" || argument == "-h") {
            request.helpOnly = true;
            return kExitOk;
        } else {
            return usageError("unknown option '" + argument + "' for decode");
        }
    }
    if (request.inputs.empty())
        return usageError("decode needs at least one FILE (or - for standard input)");
    return kExitOk;
}

void reportNotBase64(const std::string& name, const std::string& text)
{
    reportError(name + ": the symbol's text is not base64: " + printable(text));
}

bool decodeFile(const std::string& path, std::string& text)
{
    const std::string problem = whyUnreadable(path);
    if (!problem.empty()) {
        reportError(path + ": " + problem);
        return false;
    }
    if (QRReader().ReadQR(path, text))
        return true;
    if (!text.empty())
        reportNotBase64(path, text);
    else
        reportError(path + ": " + whyNothingWasFound(path));
    return false;
}

bool decodeStandardInput(std::string& text)
{
    const std::string name = "standard input";
    std::string png;
    if (!readStandardInput(png)) {
        reportError("cannot read standard input");
        return false;
    }
    unsigned char* pixels = nullptr;
    long pixelSize = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    if (png.size() > static_cast<unsigned long>(LONG_MAX) ||
        !PNGHelper::GetRgbDataFromPngData(reinterpret_cast<const unsigned char*>(png.data()),
                                          static_cast<long>(png.size()), &pixels, pixelSize,
                                          width, height)) {
        const bool isPng = hasPngSignature(reinterpret_cast<const unsigned char*>(png.data()),
                                           png.size());
        reportError(name + (isPng ? ": cannot read: damaged PNG image"
                                  : ": cannot read: not a PNG image"));
        return false;
    }
    const std::unique_ptr<unsigned char, MallocFree> pixelsOwner(pixels);

    const unsigned long long pixelCount = static_cast<unsigned long long>(width) * height;
    const unsigned long long rgbSize = pixelCount * 3;
    if (pixelCount == 0 || rgbSize > static_cast<unsigned long long>(INT_MAX)) {
        reportError(name + ": the image is too large to scan");
        return false;
    }
    if (static_cast<unsigned long long>(pixelSize) / pixelCount == 4)
        rgbaToRgbInPlace(pixels, static_cast<std::size_t>(pixelCount));

    if (QRReader().ReadQR(pixels, static_cast<int>(rgbSize), static_cast<int>(width),
                          static_cast<int>(height), text))
        return true;
    if (!text.empty())
        reportNotBase64(name, text);
    else
        reportError(name + ": no QR code found");
    return false;
}

} // namespace

ExitStatus runDecode(const std::vector<std::string>& arguments)
{
    DecodeRequest request;
    const ExitStatus parsed = parseArguments(arguments, request);
    if (parsed != kExitOk)
        return parsed;
    if (request.helpOnly) {
        printUsage(stdout);
        return kExitOk;
    }

    // One unreadable file does not hide the texts of the others.
    ExitStatus status = kExitOk;
    for (const std::string& input : request.inputs) {
        std::string text;
        const bool decoded =
            input == kStandardInput ? decodeStandardInput(text) : decodeFile(input, text);
        if (!decoded) {
            status = kExitFailure;
            continue;
        }
        if (!request.raw)
            text += '\n';
        if (!writeStandardOutput(text.data(), text.size())) {
            reportError("cannot write to standard output");
            return kExitFailure;
        }
    }
    return status;
}
