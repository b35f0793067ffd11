// The pieces of a JSON line: strings that survive any bytes.
#ifndef BREVANE_TOOL_JSONLINE_H
#define BREVANE_TOOL_JSONLINE_H

#include <string>

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(const std::string& bytes);

// A quoted JSON string. Bytes that are not UTF-8 (a file name may hold
// any) become U+FFFD, so that the line stays valid JSON.
std::string jsonString(const std::string& bytes);

#endif
