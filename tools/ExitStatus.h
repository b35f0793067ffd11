// What the tool tells its caller through the exit status. When inputs end
// differently, the highest status wins, so the values are ordered by how
// much a script needs to know.
#ifndef BREVANE_TOOL_EXITSTATUS_H
#define BREVANE_TOOL_EXITSTATUS_H

enum ExitStatus {
    kExitOk = 0,
    kExitFailure = 1,  // an input could not be read or encoded, or an output not written
    kExitUsage = 2,    // the command line is wrong; nothing was done
    kExitNoSymbol = 4, // a readable image holds no QR code with the tool's text
};

inline ExitStatus worseOf(ExitStatus a, ExitStatus b)
{
    return a > b ? a : b;
}

#endif
