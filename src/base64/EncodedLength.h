// The length of a base64 text, checked against the counting type of the
// exported interface.
#ifndef BREVANE_ENCODED_LENGTH_H
#define BREVANE_ENCODED_LENGTH_H

namespace brevane {

// The most bytes whose text length still fits in limit: 3 per 4 characters.
constexpr unsigned long long longestEncodable(unsigned long long limit)
{
    return limit / 4 * 3;
}

// Characters of the base64 text of srcLen bytes: 4 per started group of 3.
// 0 when that count does not fit in limit (the largest unsigned long: 32
// bits on Windows and on 32-bit targets, where 3 GiB of input already need
// more), so that the count never wraps to a short buffer.
constexpr unsigned long long encodedLength(unsigned long long srcLen, unsigned long long limit)
{
    return srcLen > longestEncodable(limit) ? 0 : (srcLen + 2) / 3 * 4;
}

} // namespace brevane

#endif
