// Messages on standard error, one line each, prefixed with the tool's name.
#ifndef BREVANE_TOOL_DIAGNOSTICS_H
#define BREVANE_TOOL_DIAGNOSTICS_H

#include "ExitStatus.h"

#include <string>

void reportError(const std::string& message);

// Reports a command-line mistake and returns kExitUsage.
ExitStatus usageError(const std::string& message);

// The bytes with control characters shown as \xNN, so that a message stays
// on one line whatever a file carries.
std::string printable(const std::string& bytes);

#endif
