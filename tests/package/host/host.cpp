// A program outside the project, built only against the installed package.
#include <brevane/QRGenerator.h>

#include <cstdio>
#include <cstdlib>

int main()
{
    unsigned char* pixels = nullptr;
    long size = 0;
    int width = 0;
    int height = 0;
    // One byte is 4 base64 characters: a version-1 symbol, 21 modules of 8 pixels.
    if (!QRGenerator().GeneratorQR("a", &pixels, &size, &width, &height, true)) {
        std::fprintf(stderr, "GeneratorQR failed\n");
        return 1;
    }
    const bool expected = width == 168 && height == 168 && size == 3L * 168 * 168;
    std::free(pixels);
    if (!expected) {
        std::fprintf(stderr, "unexpected image: %d x %d, %ld bytes\n", width, height, size);
        return 1;
    }
    std::puts("host ok");
    return 0;
}
