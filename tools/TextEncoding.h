// One text to what encode writes for it: PNG bytes or a terminal drawing.
#ifndef BREVANE_TOOL_TEXTENCODING_H
#define BREVANE_TOOL_TEXTENCODING_H

#include "ExitStatus.h"
#include "TerminalDrawing.h"

#include <string>

// No symbol holds more: 3057 digits fit a version 40 symbol at level H, and
// the base64 text of some inputs is all digits, 4 for every 3 bytes.
constexpr unsigned long long kLargestText = 3057 / 4 * 3;

struct EncodeStyle {
    unsigned char alpha = 255;
    int margin = 0; // modules of white around the symbol
    bool terminal = false;
    TerminalStyle terminalStyle = TerminalStyle::kUtf8;
};

struct EncodeOutcome {
    ExitStatus status = kExitOk;
    std::string output; // the PNG file or the drawing, when status is kExitOk
    std::string error;  // one line, when it is not
};

// Never throws: running out of memory is an outcome like any other.
EncodeOutcome encodeText(const std::string& text, const EncodeStyle& style);

#endif
