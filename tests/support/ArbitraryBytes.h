// Test inputs made of arbitrary bytes. One generator for every test, so that
// a seed names the same bytes everywhere: std::mt19937's sequence is fixed by
// the C++ standard, the same on every platform and data model.
#ifndef BREVANE_TEST_ARBITRARYBYTES_H
#define BREVANE_TEST_ARBITRARYBYTES_H

#include <cstddef>
#include <string>
#include <vector>

namespace brevane_test {

std::vector<unsigned char> randomBytes(std::size_t count, unsigned seed);

// The same bytes as randomBytes(count, seed), as a text.
std::string randomText(std::size_t count, unsigned seed);

// The 256 byte values in order, 0 first.
std::string allByteValues();

} // namespace brevane_test

#endif
