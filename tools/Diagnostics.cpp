/*
 * Formats the tool's messages for standard error and makes control bytes visible in text quoted
 * there.
 */
#include "Diagnostics.h"

#include <cstdio>

void reportError(const std::string& message)
{
    std::fprintf(stderr, "brevane: %s\n", message.c_str());
}

ExitStatus usageError(const std::string& message)
{
    std::fprintf(stderr, "brevane: %s (see brevane --help)\n", message.c_str());
    return kExitUsage;
}

std::string printable(const std::string& bytes)
{
    std::string shown;
    shown.reserve(bytes.size());
    for (const unsigned char byte : bytes) {
        if (byte < 0x20 || byte == 0x7f) {
            // Room for four characters and the terminating zero: byte 0x0a becomes \x0a. Bytes
            // from 0x80 up are copied unchanged.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}
