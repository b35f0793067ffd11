// encode --batch: one text per line of a file or of standard input, each
// line N to DIR/N.png.
#ifndef BREVANE_TOOL_BATCHENCODE_H
#define BREVANE_TOOL_BATCHENCODE_H

#include "ExitStatus.h"
#include "TextEncoding.h"

#include <string>

struct BatchRequest {
    std::string input; // a path, or "-" for standard input
    std::string folder;
    EncodeStyle style;
    unsigned threads = 1;
    unsigned long long maxInputBytes = 64ull << 20;
};

// A line that fails is reported with its number and the others go on.
ExitStatus runBatch(const BatchRequest& request);

#endif
