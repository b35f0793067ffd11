// The text of brevane --help.
#ifndef BREVANE_TOOL_USAGE_H
#define BREVANE_TOOL_USAGE_H

#include "ExitStatus.h"

// Prints the usage on standard output; a failure to write it is a failure.
ExitStatus printUsage();

#endif
