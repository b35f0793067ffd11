/*
 * Carries out one encode command, from its arguments to the written image or terminal drawing. The
 * arguments fill a single EncodeRequest, whose combination is checked once the last one has been
 * read. A batch then goes to runBatch as a whole; a single text comes from the command line or
 * standard input, passes through encodeText and ends in a file or on standard output. The steps
 * hand back an exit status, and for a single text the output is touched only after encoding has
 * succeeded.
 */
#include "EncodeCommand.h"

#include "BatchEncode.h"
#include "Diagnostics.h"
#include "InputBytes.h"
#include "OptionValues.h"
#include "ReplaceFile.h"
#include "StandardStreams.h"
#include "TextEncoding.h"
#include "Usage.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr const char* kStandardOutput = "-";
constexpr unsigned long long kLargestMargin = 1000; // modules
constexpr int kTerminalMargin = 4;                  // modules, unless --margin says

// The has... flags tell an option that was given from one left out, which the values alone can't
// show: an empty -o value sets hasOutput and leaves output empty, and the two cases get different
// messages.
struct EncodeRequest {
    std::string text;
    bool hasText = false; // absent: the text is all of standard input
    std::string output;
    bool hasOutput = false;
    bool hasMargin = false;
    bool hasBatch = false;
    EncodeStyle style;
    BatchRequest batch;
    bool helpOnly = false;
};

ExitStatus parseTerminalStyle(const std::string& value, EncodeRequest& request)
{
    if (value == "utf8")
        request.style.terminalStyle = TerminalStyle::kUtf8;
    else if (value == "ansi")
        request.style.terminalStyle = TerminalStyle::kAnsi;
    else
        return usageError("-t takes utf8 or ansi, not '" + value + "'");
    // Reached only for a known style. This flag later selects the terminal margin and sends the
    // result to standard output.
    request.style.terminal = true;
    return kExitOk;
}

// Stores the value of one option that takesValue has accepted. An option given twice keeps its
// last value.
ExitStatus parseValue(const std::string& option, const std::string& value,
                      EncodeRequest& request)
{
    unsigned long long number = 0;
    if (option == "-o") {
        request.output = value;
        request.hasOutput = true;
    } else if (option == "--batch") {
        request.batch.input = value;
        request.hasBatch = true;
    } else if (option == "-t") {
        return parseTerminalStyle(value, request);
    } else if (option == "--alpha") {
        if (!parseWholeNumber(value, 0, 255, number))
            return usageError("--alpha takes a whole number from 0 to 255, not '" + value + "'");
        // The range check keeps the number within 0 to 255, so the cast loses nothing.
        request.style.alpha = static_cast<unsigned char>(number);
    } else if (option == "-j") {
        return parseThreadCount(value, request.batch.threads);
    } else {
        // Only --margin is left at this point. An option added to takesValue needs its own branch
        // above, or its value would be parsed as a margin.
        if (!parseWholeNumber(value, 0, kLargestMargin, number))
            return usageError("--margin takes a whole number from 0 to 1000, not '" + value + "'");
        request.style.margin = static_cast<int>(number);
        request.hasMargin = true;
    }
    return kExitOk;
}

bool takesValue(const std::string& option)
{
    return option == "-o" || option == "--alpha" || option == "--margin" || option == "-t" ||
           option == "--batch" || option == "-j";
}

// Runs after the last argument, so that the order of the options makes no difference to these
// rules.
ExitStatus checkCombination(EncodeRequest& request)
{
    // An explicit --margin 0 sets hasMargin and so stays 0 in a terminal drawing instead of
    // becoming 4.
    if (request.style.terminal && !request.hasMargin)
        request.style.margin = kTerminalMargin;
    if (request.hasBatch) {
        if (request.hasText || request.style.terminal)
            return usageError("--batch takes its texts from its file: no TEXT and no -t");
        if (!request.hasOutput || request.output.empty() || request.output == kStandardOutput)
            return usageError("--batch needs -o DIR, the folder for the images");
        // Copied here and not while parsing, so that a --margin or --alpha standing after --batch
        // still reaches the batch.
        request.batch.folder = request.output;
        request.batch.style = request.style;
        return kExitOk;
    }
    if (request.style.terminal)
        return request.hasOutput ? usageError("-t draws on standard output: it takes no -o")
                                 : kExitOk;
    if (!request.hasOutput)
        return usageError("encode needs -o FILE (or -o - for standard output)");
    if (request.output.empty())
        return usageError("-o needs a file name");
    return kExitOk;
}

// Options may stand before or after TEXT; "--" makes the rest TEXT, so that
// a text may begin with "-".
ExitStatus parseArguments(const std::vector<std::string>& arguments, EncodeRequest& request)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" and an empty argument are too short to be options and count as TEXT.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            if (request.hasText)
                return usageError("encode takes one TEXT; quote a text with spaces");
            request.text = argument;
            request.hasText = true;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            // Parsing ends here: later arguments are not looked at and the combination is not
            // checked, but a mistake standing before --help is still reported.
            request.helpOnly = true;
            return kExitOk;
        } else if (argument == "--terminal") {
            // The status can be dropped because this fixed value is one that parseTerminalStyle
            // accepts.
            parseTerminalStyle("utf8", request);
        } else if (takesValue(argument)) {
            if (i + 1 == arguments.size())
                return usageError(argument + " needs a value");
            // The next argument is taken as the value whatever it looks like: "-o --help" names a
            // file called --help.
            const ExitStatus parsed = parseValue(argument, arguments[++i], request);
            if (parsed != kExitOk)
                return parsed;
        } else {
            return usageError("unknown option '" + argument + "' for encode");
        }
    }
    return checkCombination(request);
}

// Standard input is read one byte past the largest text, then refused.
ExitStatus readText(EncodeRequest& request)
{
    // An empty TEXT counts as given too, so standard input is not read for it.
    if (request.hasText)
        return kExitOk;
    const InputProblem problem = readInputBytes(kStandardInputName, kLargestText, request.text);
    // Tested before the reason alone, because an input that is too large fills in a reason as
    // well.
    if (problem.tooLarge) {
        reportError("text too long for a QR code at error-correction level H (" + problem.reason +
                    ")");
        return kExitFailure;
    }
    if (!problem.reason.empty()) {
        reportError("cannot read standard input: " + problem.reason);
        return kExitFailure;
    }
    return kExitOk;
}

ExitStatus writeOutput(const EncodeRequest& request, const std::string& bytes)
{
    if (request.style.terminal || request.output == kStandardOutput) {
        // Cleared so that the message can't name an error left by an earlier call; a failure that
        // sets no errno is reported as "write error".
        errno = 0;
        if (writeStandardOutput(bytes.data(), bytes.size()))
            return kExitOk;
        reportError(std::string("cannot write to standard output: ") +
                    (errno != 0 ? std::strerror(errno) : "write error"));
        return kExitFailure;
    }
    const std::string reason = replaceFile(request.output, bytes.data(), bytes.size());
    if (reason.empty())
        return kExitOk;
    reportError("cannot write " + request.output + ": " + reason);
    return kExitFailure;
}

} // namespace

ExitStatus runEncode(const std::vector<std::string>& arguments)
{
    EncodeRequest request;
    const ExitStatus parsed = parseArguments(arguments, request);
    if (parsed != kExitOk)
        return parsed;
    // Help also comes back from parsing as kExitOk, so it needs a test of its own.
    if (request.helpOnly)
        return printUsage();
    // Must come before readText: a batch has no TEXT, so readText would start reading standard
    // input.
    if (request.hasBatch)
        return runBatch(request.batch);
    const ExitStatus read = readText(request);
    if (read != kExitOk)
        return read;
    const EncodeOutcome outcome = encodeText(request.text, request.style);
    if (outcome.status != kExitOk) {
        reportError(outcome.error);
        return outcome.status;
    }
    return writeOutput(request, outcome.output);
}
