// The largest pixel buffer the library hands out or reads.
#ifndef BREVANE_BUFFER_LIMIT_H
#define BREVANE_BUFFER_LIMIT_H

namespace brevane {

// Bytes: the 2^31 - 1 of the 32-bit data model, kept on every platform so
// results do not depend on it.
inline constexpr unsigned long long kMaxBufferBytes = 0x7FFFFFFFull;

} // namespace brevane

#endif
