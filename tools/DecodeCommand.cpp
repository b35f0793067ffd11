/*
 * Runs the decode command: arguments become one DecodeRequest, runInOrder decodes its inputs, and
 * each outcome is turned into output text or an error message. Parsing finishes, with all its
 * checks, before the first input is decoded. The exit status is gathered over all outcomes
 * emitted, so a failed input affects the result without stopping the rest.
 */
#include "DecodeCommand.h"

#include "Diagnostics.h"
#include "ImageDecoding.h"
#include "InputBytes.h"
#include "JsonLine.h"
#include "OptionValues.h"
#include "OrderedWork.h"
#include "StandardStreams.h"
#include "Usage.h"

#include <brevane/QRBase64.h>

#include <algorithm>

namespace {

// kAuto puts names before the texts when there is more than one input.
enum class Naming { kAuto, kNames, kNoNames };

struct DecodeRequest {
    std::vector<std::string> inputs;
    DecodeLimits limits;
    bool raw = false;
    bool json = false;
    Naming naming = Naming::kAuto;
    unsigned threads = 1;
    bool helpOnly = false;
};

// Expects one of the three options that parseArguments passes on, so the last branch stands for
// --max-bytes. Zero is refused for both limits.
ExitStatus parseValue(const std::string& option, const std::string& value,
                      DecodeRequest& request)
{
    unsigned long long number = 0;
    // The thread count has its own parser and must be taken before the general number check.
    if (option == "-j") {
        return parseThreadCount(value, request.threads);
    } else if (!parseWholeNumber(value, 1, ~0ull, number)) {
        return usageError(option + " takes a whole number above 0, not '" + value + "'");
    } else if (option == "--max-pixels") {
        request.limits.image.maxPixels = number;
    } else {
        request.limits.maxInputBytes = number;
    }
    return kExitOk;
}

ExitStatus parseArguments(const std::vector<std::string>& arguments, DecodeRequest& request)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone - has size 1 and so counts as an input, standard input. After --, names such as
        // -x.png are inputs too.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            request.inputs.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--raw") {
            request.raw = true;
        } else if (argument == "--json") {
            request.json = true;
        } else if (argument == "--names") {
            // --names and --no-names overwrite each other, so the last one given wins.
            request.naming = Naming::kNames;
        } else if (argument == "--no-names") {
            request.naming = Naming::kNoNames;
        } else if (argument == "-j" || argument == "--max-pixels" || argument == "--max-bytes") {
            if (i + 1 == arguments.size())
                return usageError(argument + " needs a value");
            // The next argument is taken as the value whatever it looks like: in "-j --raw", --raw
            // is the value and not an option.
            const ExitStatus parsed = parseValue(argument, arguments[++i], request);
            if (parsed != kExitOk)
                return parsed;
        } else if (argument == "--help" || argument == "-h") {
            // Returns before the checks below, so --help works without a FILE. A usage error
            // earlier on the line still comes first.
            request.helpOnly = true;
            return kExitOk;
        } else {
            return usageError("unknown option '" + argument + "' for decode");
        }
    }
    if (request.inputs.empty())
        return usageError("decode needs at least one FILE (or - for standard input)");
    // Standard input can be read only once, and by one thread at a time.
    if (std::count(request.inputs.begin(), request.inputs.end(), kStandardInputName) > 1)
        return usageError("- (standard input) may be given only once");
    // --no-names is accepted with --raw, since raw output carries no names anyway.
    if (request.raw && (request.json || request.naming == Naming::kNames))
        return usageError("--raw writes the bytes alone: it takes neither --json nor --names");
    return kExitOk;
}

// For messages on standard error; the JSON field and the name prefix keep the input as typed,
// including -.
std::string displayName(const std::string& input)
{
    return input == kStandardInputName ? "standard input" : input;
}

// Builds one object per line, such as {"file":"a.png","ok":true,"text":"hi"}. A failure has error
// in place of text.
std::string jsonLine(const std::string& input, const DecodeOutcome& outcome)
{
    std::string line = "{\"file\":" + jsonString(input);
    if (outcome.status != kExitOk)
        return line + ",\"ok\":false,\"error\":" + jsonString(outcome.error) + "}\n";
    // A JSON string holds text, so a payload that is not valid UTF-8 goes out as base64 under a
    // key of its own, and a reader can tell the two apart.
    if (isValidUtf8(outcome.bytes))
        return line + ",\"ok\":true,\"text\":" + jsonString(outcome.bytes) + "}\n";
    const auto* bytes = reinterpret_cast<const unsigned char*>(outcome.bytes.data());
    // Called twice: first for the length alone, then to fill the string.
    std::string base64(QRBase64::Encode(bytes, outcome.bytes.size(), nullptr), '\0');
    QRBase64::Encode(bytes, outcome.bytes.size(), reinterpret_cast<unsigned char*>(&base64[0]));
    return line + ",\"ok\":true,\"bytes_base64\":\"" + base64 + "\"}\n";
}

// What goes to standard output for one input; failures of the plain forms
// go to standard error instead.
std::string outputFor(const DecodeRequest& request, const std::string& input,
                      const DecodeOutcome& outcome)
{
    // JSON comes first because it reports failures in its own line on standard output, not through
    // reportError.
    if (request.json)
        return jsonLine(input, outcome);
    if (outcome.status != kExitOk) {
        reportError(displayName(input) + ": " + outcome.error);
        return {};
    }
    // No newline is added, so the payloads of several inputs follow each other without a
    // separator.
    if (request.raw)
        return outcome.bytes;
    const bool named = request.naming == Naming::kNames ||
                       (request.naming == Naming::kAuto && request.inputs.size() > 1);
    return (named ? input + ": " : std::string()) + outcome.bytes + "\n";
}

} // namespace

ExitStatus runDecode(const std::vector<std::string>& arguments)
{
    DecodeRequest request;
    const ExitStatus parsed = parseArguments(arguments, request);
    if (parsed != kExitOk)
        return parsed;
    if (request.helpOnly)
        return printUsage();

    // One input that fails does not hide the texts of the others.
    ExitStatus status = kExitOk;
    // Both lambdas hold references to locals of this function, so they must not outlive the
    // runInOrder call.
    const std::function<DecodeOutcome(std::size_t)> work = [&](std::size_t i) {
        return decodeInput(request.inputs[i], request.limits);
    };
    const std::function<bool(std::size_t, DecodeOutcome&)> emit = [&](std::size_t i,
                                                                     DecodeOutcome& outcome) {
        // Merged before writing, so a decoding failure still counts when the write fails.
        status = worseOf(status, outcome.status);
        const std::string output = outputFor(request, request.inputs[i], outcome);
        // Empty output is a success and not a write error: a failed input in plain form has
        // nothing to print, nor does an empty payload with --raw.
        return output.empty() || writeStandardOutput(output.data(), output.size());
    };
    // A false result is taken as a failed write, the one case in which emit returns false.
    if (!runInOrder(request.inputs.size(), request.threads, work, emit)) {
        reportError("cannot write to standard output");
        return worseOf(status, kExitFailure);
    }
    return status;
}
