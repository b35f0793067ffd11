// How every PNG operation of the library meets libpng's errors.
//
// libpng reports an error by longjmp to the jump point that the operation set
// with setjmp(png_jmpbuf(png)) right after creating its structures; the
// operation then releases what it holds and returns false. The jump crosses
// the operation's frame, so that frame holds no object with a destructor,
// and whatever it changes after setjmp and reads after the jump lives in
// memory outside the frame (a struct passed in by pointer).
#ifndef BREVANE_PNG_ERROR_RETURN_H
#define BREVANE_PNG_ERROR_RETURN_H

#include <png.h>

namespace brevane {

// The oldest libpng interface the library is written for; libpng refuses to
// make a structure (returns null) when the libpng in use does not offer it.
inline constexpr char kPngInterfaceVersion[] = "1.6.22";

// Null error and warning callbacks: libpng's default handlers print on
// standard error and longjmp to the jump point.
inline png_structp createPngWriteStruct()
{
    return png_create_write_struct(kPngInterfaceVersion, nullptr, nullptr, nullptr);
}

inline png_structp createPngReadStruct()
{
    return png_create_read_struct(kPngInterfaceVersion, nullptr, nullptr, nullptr);
}

// Largest pixel buffer the library hands out, in bytes: the 2^31 - 1 of the
// 32-bit data model, kept on every platform so results do not depend on it.
inline constexpr unsigned long long kMaxBufferBytes = 0x7FFFFFFFull;

} // namespace brevane

#endif
