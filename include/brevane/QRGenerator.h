// Text to QR code: the text's bytes are base64-encoded and put into a QR
// symbol of error-correction level H and the smallest version (1 to 40) that
// holds them, drawn at 8 x 8 pixels per module, black on white, no quiet zone.
//
// Generations may run on several threads at once.
#ifndef BREVANE_QRGENERATOR_H
#define BREVANE_QRGENERATOR_H

#include <brevane/Export.h>
#include <string>

class BREVANE_API QRGenerator {
public:
    // An object holds nothing; these do nothing.
    QRGenerator();
    ~QRGenerator();
    QRGenerator(const QRGenerator&) = default;
    QRGenerator& operator=(const QRGenerator& other);

    // Writes the QR code of all text.size() bytes of text to the PNG file at
    // filePath: 8-bit RGBA, every pixel's alpha set to alpha (0 transparent,
    // 255 opaque). Returns false when the text is empty or too long for a
    // version-40 symbol, or memory for the RGB image runs out (the file is
    // then not opened), or when the file cannot be written (it then keeps
    // what was written before the failure). Throws std::bad_alloc when
    // memory for the base64 text or the RGBA image runs out (no file opened).
    bool GeneratorQR(const std::string& text, const std::string& filePath,
                     unsigned char alpha);

    // Draws the QR code of all text.size() bytes of text into a new RGB buffer
    // (3 bytes per pixel, rows top to bottom without gap), released by the
    // caller with free(). On success writes *pixels, *pixelSize (bytes,
    // 3 * width * height), *width and *height (pixels, equal, a multiple of 8
    // from 168 to 1416). On failure writes nothing, except that a failed
    // allocation of the image sets *pixels to null. flag is not read.
    // Throws std::bad_alloc when memory for the base64 text runs out.
    bool GeneratorQR(const std::string& text, unsigned char** pixels,
                     long* pixelSize, int* width, int* height, bool flag);
};

#endif
