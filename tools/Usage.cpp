/*
 * Holds the whole help text as one constant and prints it to standard output, then checks that it
 * really got out, so that the exit status tells a script whether the help was written.
 */
#include "Usage.h"

#include "Diagnostics.h"
#include "StandardStreams.h"

#include <cstdio>

namespace {

// The adjacent literals join into one string, so every line needs its own \n. The numbers here are
// plain text, not taken from the code: a default changed elsewhere, such as the alpha of 255 or
// the margin of 0 in EncodeStyle, must be changed here by hand. The same holds for the exit
// statuses, where the highest wins: by this text, a decode of one missing file (1) and one image
// without a code (4) ends with 4.
const char kUsage[] =
    "Usage:\n"
    "  brevane encode [--alpha N] [--margin N] -o FILE [--] [TEXT]\n"
    "  brevane encode [--margin N] -t utf8|ansi | --terminal [--] [TEXT]\n"
    "  brevane encode [--alpha N] [--margin N] [-j N] --batch FILE -o DIR\n"
    "  brevane decode [OPTIONS] [--] FILE...\n"
    "  brevane --help | --version\n"
    "\n"
    "encode  Writes the QR code of TEXT, or of all bytes of standard input when\n"
    "        TEXT is absent, to FILE as an RGBA PNG image; -o - writes the PNG\n"
    "        to standard output. FILE is replaced only once the new image is\n"
    "        complete.\n"
    "          -o FILE     the PNG file to write (the folder with --batch)\n"
    "          --alpha N   alpha of every pixel, 0 (transparent) to 255 (opaque,\n"
    "                      the default)\n"
    "          --margin N  a white quiet zone of N modules around the symbol\n"
    "                      (default 0; 4 for printing and phone cameras)\n"
    "          -t utf8     draws the symbol on standard output with half\n"
    "                      blocks, for light text on a dark background, with\n"
    "                      a 4-module margin unless --margin says otherwise\n"
    "          --terminal  the same as -t utf8\n"
    "          -t ansi     the same in explicit black and white colours\n"
    "          --batch FILE  one text per line of FILE (- for standard input),\n"
    "                      line N to DIR/N.png; a progress bar on a terminal\n"
    "          -j N        encodes N lines at once (default 1)\n"
    "decode  Prints the text of the QR code in each PNG or JPEG FILE, one line\n"
    "        per file, as FILE: TEXT when there is more than one FILE; FILE -\n"
    "        reads standard input. Errors go to standard error, one line each.\n"
    "          --raw           writes the decoded bytes exactly, with no names\n"
    "                          and no line ends\n"
    "          --json          one JSON object per line and FILE: file, ok, and\n"
    "                          text (UTF-8) or bytes_base64, or error\n"
    "          --names         FILE: before the text even for one FILE\n"
    "          --no-names      the text alone even for several FILEs\n"
    "          -j N            decodes N files at once (default 1); the output\n"
    "                          keeps the order of the FILEs\n"
    "          --max-pixels N  refuses larger images before reading their\n"
    "                          pixels (default 100000000)\n"
    "          --max-bytes N   refuses larger inputs (default 67108864)\n"
    "\n"
    "Exit status (when inputs differ, the highest wins):\n"
    "  0  success\n"
    "  1  an input could not be read (missing, not an image, damaged, too\n"
    "     large) or encoded, or the output could not be written\n"
    "  2  usage error: nothing was done\n"
    "  4  decode found no QR code with the tool's text in a readable image\n";

} // namespace

ExitStatus printUsage()
{
    // Written as it stands, with no newline added and no character treated as a format. The result
    // can be ignored, because a failed write sets the stream's error flag, which the check below
    // reads.
    std::fputs(kUsage, stdout);
    // Text may still sit in the buffer after fputs, so a full disk may show only at this flush.
    if (!standardOutputIntact()) {
        reportError("cannot write to standard output");
        return kExitFailure;
    }
    return kExitOk;
}
