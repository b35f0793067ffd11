#include "PngInputChecks.h"

#include <brevane/PNGHelper.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

} // namespace

bool hasPngSignature(const unsigned char* bytes, std::size_t count)
{
    return count >= sizeof kPngSignature &&
           std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0;
}

// The reader gives the same empty false for a file it cannot open and for
// one that is no PNG at all; telling them here also keeps libpng quiet
// about files it was never meant to see.
std::string whyUnreadable(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::string("cannot read: ") + std::strerror(errno);
    unsigned char start[sizeof kPngSignature];
    const std::size_t got = std::fread(start, 1, sizeof start, file);
    const int readError = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (readError != 0)
        return std::string("cannot read: ") + std::strerror(readError);
    if (!hasPngSignature(start, got))
        return "cannot read: not a PNG image";
    return {};
}

// After the reader found nothing in a PNG file: damaged, or no symbol.
std::string whyNothingWasFound(const std::string& path)
{
    int width = 0;
    int height = 0;
    void* pixels = nullptr;
    long size = 0;
    const bool whole = PNGHelper::GetData(path.c_str(), &width, &height, &pixels, &size, true);
    if (!pixels)
        return "cannot read: damaged PNG image";
    delete[] static_cast<unsigned char*>(pixels);
    return whole ? "no QR code found" : "no QR code found in the damaged image";
}
