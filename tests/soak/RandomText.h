// Texts for the soak: every byte value, lengths that a version-40 symbol
// at level H always holds.
#ifndef BREVANE_SOAK_RANDOMTEXT_H
#define BREVANE_SOAK_RANDOMTEXT_H

#include <random>
#include <string>

namespace brevane_soak {

inline constexpr std::size_t kMaxTextBytes = 950;

// Seeded by the caller, so that a failing trip can be made again.
inline std::string randomText(std::mt19937_64& random, std::size_t maxBytes = kMaxTextBytes)
{
    std::uniform_int_distribution<std::size_t> length(1, maxBytes);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text(length(random), '\0');
    for (char& c : text)
        c = static_cast<char>(byte(random));
    return text;
}

// What a reader hands back: the text up to its first zero byte.
inline std::string upToZero(const std::string& text)
{
    return text.substr(0, text.find('\0'));
}

} // namespace brevane_soak

#endif
