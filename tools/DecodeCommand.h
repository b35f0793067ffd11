// brevane decode: PNG images of QR codes back to their texts.
#ifndef BREVANE_TOOL_DECODECOMMAND_H
#define BREVANE_TOOL_DECODECOMMAND_H

#include "ExitStatus.h"

#include <string>
#include <vector>

// arguments: what follows "decode" on the command line.
ExitStatus runDecode(const std::vector<std::string>& arguments);

#endif
