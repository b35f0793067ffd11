// The length of a base64 text, checked against the counting type of the
// exported interface.
#ifndef BREVANE_ENCODED_LENGTH_H
#define BREVANE_ENCODED_LENGTH_H

namespace brevane {

// Characters of the base64 text of srcLen bytes: 4 per started group of 3.
// 0 when that count does not fit in limit (the largest unsigned long: 32
// bits on Windows and on 32-bit targets, where 3 GiB of input already need
// more), so that the count never wraps to a short buffer.
constexpr unsigned long long encodedLength(unsigned long long srcLen, unsigned long long limit)
{
    const unsigned long long groups = srcLen / 3 + (srcLen % 3 != 0 ? 1 : 0);
    return groups > limit / 4 ? 0 : groups * 4;
}

} // namespace brevane

#endif
