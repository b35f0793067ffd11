// A QR symbol drawn with text characters, two module rows per line, for a
// terminal to show and a phone to read off the screen.
#ifndef BREVANE_TOOL_TERMINALDRAWING_H
#define BREVANE_TOOL_TERMINALDRAWING_H

#include "QrPicture.h"

#include <string>

enum class TerminalStyle {
    kUtf8, // half blocks drawn in the light modules: for light text on dark
    kAnsi, // half blocks in explicit black and white: any background
};

// image: the library's drawing with its quiet zone, 8 pixels per module.
std::string drawForTerminal(const RgbImage& image, TerminalStyle style);

#endif
