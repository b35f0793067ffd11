// The brevane executable run as a child process, and the small images its
// tests feed it.
#ifndef BREVANE_TEST_TOOLRUN_H
#define BREVANE_TEST_TOOLRUN_H

#include "RunProgram.h"

#include <string>
#include <vector>

namespace brevane_test {

using Arguments = std::vector<std::string>;

constexpr int kOk = 0;
constexpr int kFailure = 1;
constexpr int kUsage = 2;
constexpr int kNoSymbol = 4;

ProgramResult brevane(const Arguments& arguments, const std::string& input = {});

// Runs script with bash -c; $BREVANE names the tool. Every script that
// might block is bounded by timeout(1) inside it.
ProgramResult bashScript(const std::string& script);

// Whether bashScript can run: there is no bash on Windows.
bool haveBash();

std::string fileText(const std::string& path);
int lineCount(const std::string& text);

// Encodes text with the tool into path; fails the test when it cannot.
void encodeWithTool(const std::string& path, const std::string& text);

// A gray PNG of a QR symbol that carries text itself, not its base64 form.
void writeForeignSymbol(const std::string& path, const char* text);

// An RGB PNG of the tool's symbol for text, dark modules in colour
// (r, g, b) on white.
void writeColouredSymbol(const std::string& path, const std::string& text, unsigned char r,
                         unsigned char g, unsigned char b);

// A gray PNG, all white: readable, no symbol.
void writeBlankPng(const std::string& path);

} // namespace brevane_test

#endif
