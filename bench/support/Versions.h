// The four QR versions that every operation is measured at, and the texts
// that give them.
#ifndef BREVANE_BENCH_VERSIONS_H
#define BREVANE_BENCH_VERSIONS_H

#include <string>

namespace bench {

// QR versions: the smallest, two between, the largest.
constexpr int kVersions[] = {1, 8, 29, 40};

// A text whose base64 form the generator puts into a symbol of exactly this
// version at level H (versionOf tells); its bytes cover every value, zero
// included.
std::string textForVersion(int version);

// The version that libqrencode chooses for the base64 form of text, as the
// generator asks for it; 0 when no symbol holds it.
int versionOf(const std::string& text);

} // namespace bench

#endif
