// Whole numbers given on the command line.
#ifndef BREVANE_TOOL_OPTIONVALUES_H
#define BREVANE_TOOL_OPTIONVALUES_H

#include "ExitStatus.h"

#include <string>

// Decimal digits only (no sign, no spaces), from low to high.
bool parseWholeNumber(const std::string& value, unsigned long long low, unsigned long long high,
                      unsigned long long& number);

// The value of -j, 1 to 1024 threads; a usage error otherwise.
ExitStatus parseThreadCount(const std::string& value, unsigned& threads);

#endif
