// The text of brevane --help.
#ifndef BREVANE_TOOL_USAGE_H
#define BREVANE_TOOL_USAGE_H

#include <cstdio>

void printUsage(std::FILE* stream);

#endif
