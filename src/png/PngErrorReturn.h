// How every PNG operation of the library meets libpng's errors.
//
// libpng reports an error by longjmp to the jump point last set on its
// structure. Each operation keeps its handles and whatever libpng fills in
// inside one job struct, which releases them in its destructor. Every libpng
// call that can raise an error runs as a step through runPngStep, which sets
// the jump point and returns false when the step raised one; the operation
// then returns false and the job's destructor releases what it holds. The
// jump crosses only the frames of runPngStep and of the step, which hold no
// object with a destructor and change nothing but the job, so after the
// jump the job is as the error left it.
#ifndef BREVANE_PNG_ERROR_RETURN_H
#define BREVANE_PNG_ERROR_RETURN_H

#include <png.h>

#include <csetjmp>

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

// For a reader that keeps libpng's messages instead: onError must end in
// png_longjmp, to the jump point as the default handler does.
inline png_structp createPngReadStruct(png_voidp errorPtr, png_error_ptr onError,
                                       png_error_ptr onWarning)
{
    return png_create_read_struct(kPngInterfaceVersion, errorPtr, onError, onWarning);
}

// Runs step(job) with the jump point set in this frame, which stays alive
// for the whole step: true when the step returned, false when libpng raised
// an error inside it.
template <typename Job>
bool runPngStep(png_structp png, void (*step)(Job*), Job* job)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    step(job);
    return true;
}

} // namespace brevane

#endif
