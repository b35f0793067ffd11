#include "Usage.h"

namespace {

const char kUsage[] =
    "Usage:\n"
    "  brevane encode [--alpha N] -o FILE [--] [TEXT]\n"
    "  brevane decode [--raw] [--] FILE...\n"
    "  brevane --help | --version\n"
    "\n"
    "encode  Writes the QR code of TEXT, or of all bytes of standard input when\n"
    "        TEXT is absent, to FILE as an RGBA PNG image; -o - writes the PNG\n"
    "        to standard output.\n"
    "          -o FILE     the PNG file to write (required)\n"
    "          --alpha N   alpha of every pixel, 0 (transparent) to 255 (opaque,\n"
    "                      the default)\n"
    "decode  Prints the text of the QR code in each PNG FILE, one line per file;\n"
    "        FILE - reads the PNG from standard input.\n"
    "          --raw       writes the decoded bytes exactly, with no line ends\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  an input could not be read, encoded or decoded, or the output could\n"
    "     not be written (decode goes on with the other files)\n"
    "  2  usage error: nothing was done\n";

} // namespace

void printUsage(std::FILE* stream)
{
    std::fputs(kUsage, stream);
}
