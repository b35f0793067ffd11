// Why a PNG input gave the reader nothing: the reader itself only says false.
#ifndef BREVANE_TOOL_PNGINPUTCHECKS_H
#define BREVANE_TOOL_PNGINPUTCHECKS_H

#include <cstddef>
#include <string>

bool hasPngSignature(const unsigned char* bytes, std::size_t count);

// Empty when the file opens and starts like a PNG image; else the reason.
std::string whyUnreadable(const std::string& path);

// For a PNG file in which the reader found nothing: damaged, or no symbol.
std::string whyNothingWasFound(const std::string& path);

#endif
