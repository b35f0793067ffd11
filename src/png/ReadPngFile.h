// The PNG file reading behind PNGHelper::GetData, with a choice that only the
// library's own QR reader needs.
#ifndef BREVANE_READ_PNG_FILE_H
#define BREVANE_READ_PNG_FILE_H

namespace brevane {

// What becomes of the buffer when the image data breaks off.
enum class UndecodedRows {
    Zero,          // pixels not decoded are set to 0 (GetData's contract)
    DropIfAllRows, // as Zero, but when no pixel was decoded the buffer is
                   // released and *pixels set to null: it holds no image
};

// PNGHelper::GetData, with undecoded rows treated as asked.
bool readPngFile(const char* filePath, int* width, int* height, void** pixels,
                 long* pixelSize, bool gray, UndecodedRows undecoded);

} // namespace brevane

#endif
