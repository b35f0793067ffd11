#include "BatchEncode.h"

#include "Diagnostics.h"
#include "InputBytes.h"
#include "OrderedWork.h"
#include "ProgressBar.h"
#include "ReplaceFile.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Where each line starts. Offsets, not copies: a file of empty lines would
// otherwise cost many times its size.
std::vector<std::size_t> lineStarts(const std::string& bytes)
{
    std::vector<std::size_t> starts;
    std::size_t start = 0;
    while (start < bytes.size()) {
        starts.push_back(start);
        const std::size_t end = bytes.find('\n', start);
        start = end == std::string::npos ? bytes.size() : end + 1;
    }
    return starts;
}

// Lines end at "\n"; a "\r" before it is dropped, so that a file saved with
// CRLF line ends gives the same codes. A last line without "\n" counts.
std::string lineText(const std::string& bytes, std::size_t start)
{
    std::size_t stop = bytes.find('\n', start);
    if (stop == std::string::npos)
        stop = bytes.size();
    if (stop > start && bytes[stop - 1] == '\r')
        --stop;
    return bytes.substr(start, stop - start);
}

EncodeOutcome encodeLine(const BatchRequest& request, const std::string& text, std::size_t number)
{
    EncodeOutcome outcome = encodeText(text, request.style);
    if (outcome.status != kExitOk)
        return outcome;
    const std::string path =
        (std::filesystem::path(request.folder) / (std::to_string(number) + ".png")).string();
    const std::string reason = replaceFile(path, outcome.output.data(), outcome.output.size());
    outcome.output.clear();
    if (!reason.empty()) {
        outcome.status = kExitFailure;
        outcome.error = "cannot write " + path + ": " + reason;
    }
    return outcome;
}

} // namespace

ExitStatus runBatch(const BatchRequest& request)
{
    std::string bytes;
    const InputProblem problem = readInputBytes(request.input, request.maxInputBytes, bytes);
    const std::string inputName = request.input == kStandardInputName ? "standard input" : request.input;
    if (!problem.reason.empty()) {
        // Encode has no option to raise the bound, so the message names it.
        reportError(inputName + ": cannot read: " + problem.reason +
                    (problem.tooLarge ? ", the most a batch file may hold" : ""));
        return kExitFailure;
    }
    std::error_code error;
    std::filesystem::create_directories(request.folder, error);
    if (error) {
        reportError("cannot make the folder " + request.folder + ": " + error.message());
        return kExitFailure;
    }

    const std::vector<std::size_t> starts = lineStarts(bytes);
    ProgressBar progress(starts.size());
    ExitStatus status = kExitOk;
    const std::function<EncodeOutcome(std::size_t)> work = [&](std::size_t i) {
        return encodeLine(request, lineText(bytes, starts[i]), i + 1);
    };
    const std::function<bool(std::size_t, EncodeOutcome&)> emit = [&](std::size_t i,
                                                                     EncodeOutcome& outcome) {
        if (outcome.status != kExitOk) {
            progress.clear();
            reportError(inputName + ", line " + std::to_string(i + 1) + ": " + outcome.error);
            status = worseOf(status, outcome.status);
        }
        progress.advance();
        return true;
    };
    runInOrder(starts.size(), request.threads, work, emit);
    return status;
}
