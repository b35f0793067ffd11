// What the tool tells its caller through the exit status.
#ifndef BREVANE_TOOL_EXITSTATUS_H
#define BREVANE_TOOL_EXITSTATUS_H

enum ExitStatus {
    kExitOk = 0,
    kExitFailure = 1, // an input could not be read, encoded or decoded, or an output not written
    kExitUsage = 2,   // the command line is wrong; nothing was done
};

#endif
