// brevane encode: a text to the PNG image of its QR code.
#ifndef BREVANE_TOOL_ENCODECOMMAND_H
#define BREVANE_TOOL_ENCODECOMMAND_H

#include "ExitStatus.h"

#include <string>
#include <vector>

// arguments: what follows "encode" on the command line.
ExitStatus runEncode(const std::vector<std::string>& arguments);

#endif
