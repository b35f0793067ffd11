// QR code to text: finds every symbol in an image (all symbologies that the
// scanner knows except SQ code, whose decoder in zbar 0.23 leaks and is
// quadratic on crafted images), joins their texts in the order found and
// base64-decodes the joined text. A false linear symbol that the scanner reports inside a
// QR symbol's outline is not a real barcode and is left out.
// A library built with BREVANE_MAX_IMAGE_PIXELS set reads no image of more
// pixels (width * height): false, as for an image with no symbol.
//
// Readings may run on several threads at once, each with its own result.
#ifndef BREVANE_QRREADER_H
#define BREVANE_QRREADER_H

#include <brevane/Export.h>
#include <string>

class BREVANE_API QRReader {
public:
    // An object holds nothing; these do nothing.
    QRReader();
    ~QRReader();
    QRReader(const QRReader&) = default;
    QRReader& operator=(const QRReader& other);

    // Reads the PNG file at filePath as gray pixels and decodes its symbols.
    // A file whose image data breaks off is scanned with the pixels decoded
    // and the rest 0; one of which no pixel was decoded is not scanned.
    // result is emptied first. On success it holds the decoded bytes up to the
    // first zero byte among them. On false: empty when the file cannot be read
    // or holds no symbol with text; the joined texts, undecoded, when they are
    // not base64. Throws std::bad_alloc (or std::length_error from result)
    // when memory runs out; result then holds what it held at that moment.
    bool ReadQR(const std::string& filePath, std::string& result);

    // Decodes the symbols of an RGB image of width x height pixels (3 bytes
    // per pixel, rows without gap; the red byte is taken as the gray value).
    // The texts found are appended to what result holds on entry, and the
    // whole string is decoded. pixelSize is the bytes at pixels; the first
    // 3 * width * height of them are read, no byte beyond. On false: result
    // unchanged when no symbol is found, when pixels is null, pixelSize
    // below 3 * width * height, width or height negative or 0, or the image
    // more than 2^31 - 1 bytes; otherwise the entry text followed by the
    // joined texts, undecoded.
    // Exceptions as for the file overload.
    bool ReadQR(const unsigned char* pixels, int pixelSize, int width, int height,
                std::string& result);
};

#endif
