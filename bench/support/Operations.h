// Every exported operation beside the same work done by calling libqrencode,
// libpng and zbar directly: the bare side does the equivalent steps with the
// plainest glue, so the library's own cost shows as the difference.
#ifndef BREVANE_BENCH_OPERATIONS_H
#define BREVANE_BENCH_OPERATIONS_H

#include "support/Fixture.h"

#include <string>
#include <vector>

namespace bench {

// One run of one side. output, when not null, receives what the run made
// (image, PNG bytes, text), so that both sides can be compared; the timed
// loops pass null. false when the run failed.
using Run = bool (*)(const Fixture& fixture, std::string* output);

struct Operation {
    const char* name;  // short, for benchmark names and the command line
    Run library;
    Run bare;
    bool sameOutput; // whether both sides make the same bytes
};

// Text to RGB: GeneratorQR with output pointers.
bool libraryGenerateRgb(const Fixture& fixture, std::string* output);
bool bareGenerateRgb(const Fixture& fixture, std::string* output);
// libqrencode alone, no image; only for comparing, its output is not the image.
bool bareSymbolOnly(const Fixture& fixture, std::string* output);
// Text to PNG file: GeneratorQR with a path.
bool libraryGenerateFile(const Fixture& fixture, std::string* output);
bool bareGenerateFile(const Fixture& fixture, std::string* output);
// PNG file to text: ReadQR with a path.
bool libraryReadFile(const Fixture& fixture, std::string* output);
bool bareReadFile(const Fixture& fixture, std::string* output);
// RGB to text: ReadQR with pixels.
bool libraryReadPixels(const Fixture& fixture, std::string* output);
bool bareReadPixels(const Fixture& fixture, std::string* output);
// RGB to PNG bytes: GetPngDataFromPiexlData.
bool libraryPngEncode(const Fixture& fixture, std::string* output);
bool barePngEncode(const Fixture& fixture, std::string* output);
// PNG bytes to RGB: GetRgbDataFromPngData.
bool libraryPngDecode(const Fixture& fixture, std::string* output);
bool barePngDecode(const Fixture& fixture, std::string* output);
// Base64 as callers use it: the measuring call, then the filling call.
bool libraryBase64Encode(const Fixture& fixture, std::string* output);
bool bareBase64Encode(const Fixture& fixture, std::string* output);
bool libraryBase64Decode(const Fixture& fixture, std::string* output);
bool bareBase64Decode(const Fixture& fixture, std::string* output);
// The filling call alone.
bool libraryBase64EncodeFill(const Fixture& fixture, std::string* output);
bool libraryBase64DecodeFill(const Fixture& fixture, std::string* output);

const std::vector<Operation>& operations();

// The operation of that name; null when there is none.
const Operation* findOperation(const std::string& name);

} // namespace bench

#endif
