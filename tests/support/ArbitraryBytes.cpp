/*
 * Makes reproducible test bytes from a seed. Each byte is the low 8 bits of one mt19937 output,
 * with no standard distribution in between, since their results differ between libraries.
 */
#include "support/ArbitraryBytes.h"

#include <random>

namespace brevane_test {

std::vector<unsigned char> randomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 generator(seed);
    std::vector<unsigned char> bytes(count);
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(generator());
    return bytes;
}

std::string randomText(std::size_t count, unsigned seed)
{
    const std::vector<unsigned char> bytes = randomBytes(count, seed);
    return std::string(bytes.begin(), bytes.end());
}

std::string allByteValues()
{
    std::string bytes;
    // An int counter, because an unsigned char would wrap from 255 to 0 and never end the loop.
    for (int value = 0; value < 256; ++value)
        bytes += static_cast<char>(value);
    return bytes;
}

} // namespace brevane_test
