// One input, from its bytes to what its QR symbols carry: the format is
// told by the signature, and every format is scanned as gray.
#ifndef BREVANE_TOOL_IMAGEDECODING_H
#define BREVANE_TOOL_IMAGEDECODING_H

#include "ExitStatus.h"
#include "GrayImage.h"

#include <string>

struct DecodeLimits {
    ImageLimits image;
    unsigned long long maxInputBytes = 64ull << 20;
};

struct DecodeOutcome {
    ExitStatus status = kExitOk;
    std::string bytes; // what the symbols carry, when status is kExitOk
    std::string error; // one line, when it is not
};

// name is a path, or "-" for standard input. Never throws: running out of
// memory is an outcome like any other.
DecodeOutcome decodeInput(const std::string& name, const DecodeLimits& limits);

#endif
