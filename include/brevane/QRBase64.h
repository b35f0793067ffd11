// Base64 (RFC 4648 alphabet, "=" padding, no line breaks, no terminator).
//
// Each call measures when dst is null: it returns the length of its output
// and writes nothing. Called again with the same input and a dst of at least
// that many bytes, it writes exactly that many bytes and returns the same
// number. Nothing is allocated, nothing is written past that length.
//
// Calls may run on several threads at once: they share no state.
#ifndef BREVANE_QRBASE64_H
#define BREVANE_QRBASE64_H

#include <brevane/Export.h>

class BREVANE_API QRBase64 {
public:
    // An object holds nothing; these do nothing.
    QRBase64();
    ~QRBase64();
    QRBase64(const QRBase64&) = default;
    QRBase64& operator=(const QRBase64& other);

    // Encodes srcLen bytes (any values, NUL included) of src.
    // Returns the text length in bytes: 4 * ceil(srcLen / 3); 0 for no input,
    // and 0, writing nothing, when that length does not fit in an unsigned
    // long (where it has 32 bits: more than 3 * (2^30 - 1) bytes of input,
    // just under 3 GiB).
    static unsigned long Encode(const unsigned char* src, unsigned long srcLen,
                                unsigned char* dst);

    // Decodes srcLen characters of base64 text.
    // Returns the number of decoded bytes, or 0 for an empty or rejected text.
    // Rejected: srcLen not a multiple of 4, or a byte outside the alphabet in
    // the first or second place of a group. A byte outside the alphabet in the
    // third or fourth place ends the text there, as "=" does; what follows
    // (within the srcLen bytes, which may all be read) is neither decoded nor
    // checked. A rejected text writes nothing to dst, not even the bytes of
    // groups before the rejected one.
    static unsigned long Decode(const unsigned char* src, unsigned long srcLen,
                                unsigned char* dst);
};

#endif
