/*
 * Parses decimal option values within given bounds; parseThreadCount adds the range and message
 * for -j.
 */
#include "OptionValues.h"

#include "Diagnostics.h"

namespace {

// More threads than any machine the tool runs on has cores.
constexpr unsigned long long kMostThreads = 1024;

} // namespace

bool parseWholeNumber(const std::string& value, unsigned long long low, unsigned long long high,
                      unsigned long long& number)
{
    // With only digits left, subtracting '0' below gives 0 to 9. Leading zeros are accepted.
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
        return false;
    unsigned long long parsed = 0;
    for (const char digit : value) {
        const unsigned long long next = parsed * 10 + static_cast<unsigned long long>(digit - '0');
        // Stops once the value has passed high: with high 255, "25600" ends at its fourth digit,
        // because 256 is already over.
        if (parsed > high || next < parsed)
            return false;
        parsed = next;
    }
    if (parsed < low || parsed > high)
        return false;
    // Written only on success; a refused value leaves the caller's number as it was.
    number = parsed;
    return true;
}

ExitStatus parseThreadCount(const std::string& value, unsigned& threads)
{
    unsigned long long number = 0;
    if (!parseWholeNumber(value, 1, kMostThreads, number))
        return usageError("-j takes a number of threads from 1 to 1024, not '" + value + "'");
    threads = static_cast<unsigned>(number);
    return kExitOk;
}
