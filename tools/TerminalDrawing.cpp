#include "TerminalDrawing.h"

namespace {

const char kUpperHalf[] = "\xe2\x96\x80"; // U+2580
const char kLowerHalf[] = "\xe2\x96\x84"; // U+2584
const char kFullBlock[] = "\xe2\x96\x88"; // U+2588

const char kAnsiReset[] = "\x1b[0m";

// A module is dark when its first pixel is; a row past the end is light,
// as the quiet zone is.
bool isDark(const RgbImage& image, int column, int row)
{
    const int modules = image.height / kPixelsPerModule;
    if (row >= modules)
        return false;
    const std::size_t pixel =
        static_cast<std::size_t>(row) * kPixelsPerModule * image.width + column * kPixelsPerModule;
    return image.pixels[pixel * 3] < 128;
}

// Light modules carry the glyph, so that the terminal's light text draws
// them and its dark background shows the dark modules.
const char* utf8Cell(bool topDark, bool bottomDark)
{
    if (topDark && bottomDark)
        return " ";
    if (topDark)
        return kLowerHalf;
    if (bottomDark)
        return kUpperHalf;
    return kFullBlock;
}

// The upper half in the foreground colour, the lower in the background:
// 30/40 black, 97/107 bright white. The colours are set only where they
// change from the cell before.
std::string ansiCell(bool topDark, bool bottomDark, int& colours)
{
    const int wanted = (topDark ? 2 : 0) + (bottomDark ? 1 : 0);
    std::string cell;
    if (wanted != colours)
        cell = std::string("\x1b[") + (topDark ? "30" : "97") + ";" + (bottomDark ? "40" : "107") +
               "m";
    colours = wanted;
    return cell + kUpperHalf;
}

} // namespace

std::string drawForTerminal(const RgbImage& image, TerminalStyle style)
{
    const int columns = image.width / kPixelsPerModule;
    const int rows = image.height / kPixelsPerModule;
    std::string drawing;
    for (int row = 0; row < rows; row += 2) {
        int colours = -1; // none set on this line yet
        for (int column = 0; column < columns; ++column) {
            const bool top = isDark(image, column, row);
            const bool bottom = isDark(image, column, row + 1);
            drawing += style == TerminalStyle::kUtf8 ? std::string(utf8Cell(top, bottom))
                                                     : ansiCell(top, bottom, colours);
        }
        if (style == TerminalStyle::kAnsi)
            drawing += kAnsiReset;
        drawing += '\n';
    }
    return drawing;
}
