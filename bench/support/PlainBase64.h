// The textbook base64 codec that the bare baselines use: one walk over the
// input, output length known beforehand. The dependencies have none, so this
// stands in for "base64 done directly".
#ifndef BREVANE_BENCH_PLAINBASE64_H
#define BREVANE_BENCH_PLAINBASE64_H

#include <string>

namespace bench {

// Writes 4 * ceil(srcLen / 3) characters to dst and returns that length.
unsigned long plainEncode(const unsigned char* src, unsigned long srcLen, unsigned char* dst);

// Writes the decoded bytes to dst (at most 3 * srcLen / 4) and returns their
// count; a group with "=" or any byte outside the alphabet in its third or
// fourth place ends the text. 0 for a text that is not base64; dst may then
// hold the bytes of the groups before the bad one.
unsigned long plainDecode(const unsigned char* src, unsigned long srcLen, unsigned char* dst);

std::string plainBase64Encode(const std::string& bytes);
std::string plainBase64Decode(const std::string& text);

} // namespace bench

#endif
