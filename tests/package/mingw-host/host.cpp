// A Windows program outside the project, built only against the package
// folder: it writes a QR code image and reads its text back.
#include <brevane/QRGenerator.h>
#include <brevane/QRReader.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : "host.png";
    const std::string text = "from a host program";
    if (!QRGenerator().GeneratorQR(text, path, 255)) {
        std::fprintf(stderr, "GeneratorQR failed on %s\n", path.c_str());
        return 1;
    }
    std::string read;
    if (!QRReader().ReadQR(path, read) || read != text) {
        std::fprintf(stderr, "ReadQR gave '%s'\n", read.c_str());
        return 1;
    }
    std::puts("host ok");
    return 0;
}
