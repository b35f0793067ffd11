// PNG images to and from pixel buffers: files on disk and blocks in memory.
//
// Sizes are in bytes, dimensions in pixels. Rows are stored top to bottom
// with no gap between them. Every failure returns false; libpng's own
// warnings and errors are printed by libpng on standard error.
//
// The readers skip every ancillary chunk that cannot change the decoded
// pixels (texts, time, sizes, Exif, unknown chunks...) without holding it,
// and keep tRNS, gAMA, cHRM, sRGB and iCCP. A library built with
// BREVANE_MAX_IMAGE_PIXELS set refuses, before allocating, images of more
// than that many pixels (width * height), as it refuses a damaged header.
//
// Every PNGHelper call may run on several threads at once, as long as no two
// of them write the same output or the same file. A stream is used by one
// thread at a time.
#ifndef BREVANE_PNGHELPER_H
#define BREVANE_PNGHELPER_H

#include <brevane/Export.h>

class BREVANE_API PNGHelper {
public:
    // An object holds nothing; these do nothing.
    PNGHelper();
    ~PNGHelper();
    PNGHelper(const PNGHelper&) = default;
    PNGHelper& operator=(const PNGHelper& other);

    // Reads a PNG file into a new buffer, released by the caller with
    // delete[]. gray true: 1 byte per pixel. gray false: 3 bytes per pixel,
    // R G B. Any colour type, bit depth, transparency or interlacing is
    // converted to that layout (16-bit samples keep their high byte, alpha is
    // dropped, not blended). Row i starts at i * width * bytes per pixel.
    // *pixelSize is the buffer's size, at least height * width * bytes per
    // pixel; colour mode keeps the file's own row size where it is larger
    // (4 * width * height for 8-bit RGBA), and bytes past the last row are 0.
    // Gray mode weighs red, green and blue by libpng's default weights, or
    // by the file's cHRM chunk, in linear light when the file's gAMA (or
    // sRGB, iCCP) chunk gives its gamma: the same colours can give other
    // grays in a file with other colour chunks.
    // Outputs are written in the order width, height, pixelSize, pixels.
    // false with outputs untouched: filePath null, file missing or not a
    // PNG, damaged header, or a buffer of more than 2^31 - 1 bytes. false with all four written:
    // the image data is damaged or cut off; *pixels then holds the buffer,
    // the pixels not decoded set to 0 (whole rows, or for an interlaced
    // file the pixels of the passes not reached), and the caller releases it.
    // Throws std::bad_alloc when memory runs out (*pixels written only if the
    // buffer itself was allocated; its pixel rows are then not set).
    static bool GetData(const char* filePath, int* width, int* height,
                        void** pixels, long* pixelSize, bool gray);

    // Writes height rows of libpng's row size for the header (width *
    // channels * bitDepth bits, rounded up to bytes; PNG's own sample layout)
    // from pixels to a new PNG file. At most pixelSize bytes are read.
    // false, touching no file, when filePath or pixels is null.
    // false when: the file cannot be opened; width or height is 0, negative
    // or beyond libpng's limits; colorType is not 0, 2, 4 or 6 (no palette is
    // written, so 3 fails), or bitDepth is not one PNG allows for it;
    // pixelSize is negative or below height rows; libpng fails to write; or
    // closing the file fails (bytes still buffered never reached it), even
    // when every row was handed over. The file is created or emptied first
    // and is not removed after a failure: it keeps the bytes written until
    // then (signature and header when only the size check failed).
    static bool WritePNG(const char* filePath, const unsigned char* pixels,
                         long pixelSize, int width, int height, int colorType,
                         int bitDepth);

    // Encodes rows laid out as for WritePNG into PNG bytes in a new block of
    // exactly *pngSize bytes, released by the caller with free(). pixels must
    // address pixelSize bytes, of which height rows are read.
    // false when: pixels is null; width or height is 0 or beyond libpng's
    // limits; colorType is not 0, 2, 4 or 6 (3 fails: no palette is
    // written) or bitDepth is not one PNG allows for it; pixelSize is
    // negative or below height rows; the PNG could exceed 2^31 - 1 bytes;
    // memory runs out.
    // On false pngData and pngSize are untouched, except that a failed
    // allocation of the returned block sets pngSize and a null *pngData.
    // Throws nothing.
    static bool GetPngDataFromPiexlData(const unsigned char* pixels, long pixelSize,
                                        unsigned int width, unsigned int height,
                                        int colorType, int bitDepth,
                                        char** pngData, long& pngSize);

    // Decodes pngSize bytes of PNG data into a new block of 8-bit pixels,
    // released by the caller with free(): R G B per pixel, or R G B A when
    // the PNG has a tRNS chunk (tell them apart by pixelSize / (width *
    // height)). Conversions as for GetData's colour mode, gray becoming
    // R = G = B, except that tRNS becomes alpha; no gamma is applied. Bytes past pngSize are never read.
    // false when: pngData is null; pngSize is negative or below the 8-byte
    // signature; the bytes are not a PNG, or its header or image data is
    // damaged or cut off (width or height 0 included); the pixel block would
    // exceed 2^31 - 1 bytes; memory runs out. On false none of the four
    // outputs is written. Throws nothing.
    static bool GetRgbDataFromPngData(const unsigned char* pngData, long pngSize,
                                      unsigned char** pixels, long& pixelSize,
                                      unsigned int& width, unsigned int& height);
};

// A read position in a caller's block of bytes. The stream never owns,
// allocates or releases the block, which must outlive the stream.
struct BREVANE_API pngReadDataStr {
    // Reads from block[0 .. blockLength - 1]; nothing is read or checked yet.
    pngReadDataStr(const unsigned char* block, unsigned int blockLength);
    pngReadDataStr(const pngReadDataStr&) = default;
    // Copies the other stream's position: both then read the same block.
    pngReadDataStr& operator=(const pngReadDataStr& other);

    // Copies the next count bytes to dst and advances offset. Near the end
    // only the remaining bytes are copied to the start of dst; the rest of dst
    // keeps what it held. Nothing is reported.
    void read(unsigned char* dst, unsigned int count);

    const unsigned char* data; // first byte of the block
    unsigned int offset;       // bytes read so far, never more than length
    unsigned int length;       // bytes in the block
};

// A write position in a caller's block of fixed capacity. The stream never
// owns, allocates, grows or releases the block.
struct BREVANE_API pngWriteDataStr {
    // Writes into block[0 .. capacity - 1]; the block is not cleared.
    pngWriteDataStr(unsigned char* block, unsigned int capacity);
    pngWriteDataStr(const pngWriteDataStr&) = default;
    // Copies the other stream's position: both then write the same block.
    pngWriteDataStr& operator=(const pngWriteDataStr& other);

    // Appends count bytes of src and advances offset. Bytes beyond the
    // capacity are dropped. A non-empty write into a block that is already
    // full prints "png write error" and 54 "!" on standard output.
    void write(unsigned char* src, unsigned int count);

    // Bytes written so far, never more than length.
    unsigned int get_size();

    unsigned char* data;  // first byte of the block
    unsigned int offset;  // bytes written so far, never more than length
    unsigned int length;  // capacity of the block in bytes
};

#endif
