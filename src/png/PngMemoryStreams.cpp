/*
 * Cursors over memory blocks that the streams neither allocate nor free, one for reading and one
 * for writing. Both cut a transfer to what is left, so it never carries offset past length; a
 * caller learns of a short transfer from the offset alone.
 */
#include <brevane/PNGHelper.h>

#include <cstdio>
#include <cstring>

namespace {

// "png write error" and 54 '!'; puts adds the line end.
const char kBlockFullLine[] =
    "png write error!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";

} // namespace

pngReadDataStr::pngReadDataStr(const unsigned char* block, unsigned int blockLength)
    : data(block), offset(0), length(blockLength)
{
}

pngReadDataStr& pngReadDataStr::operator=(const pngReadDataStr& other)
{
    data = other.data;
    offset = other.offset;
    length = other.length;
    return *this;
}

void pngReadDataStr::read(unsigned char* dst, unsigned int count)
{
    // With length 10 and offset 8, a request for 5 copies 2 and leaves offset at 10.
    const unsigned int remaining = length - offset;
    const unsigned int copied = count <= remaining ? count : remaining;
    // memcpy may not be given a null pointer, even for no bytes.
    if (copied != 0)
        std::memcpy(dst, data + offset, copied);
    offset += copied;
}

pngWriteDataStr::pngWriteDataStr(unsigned char* block, unsigned int capacity)
    : data(block), offset(0), length(capacity)
{
}

pngWriteDataStr& pngWriteDataStr::operator=(const pngWriteDataStr& other)
{
    data = other.data;
    offset = other.offset;
    length = other.length;
    return *this;
}

void pngWriteDataStr::write(unsigned char* src, unsigned int count)
{
    if (count == 0)
        return;
    const unsigned int room = length - offset;
    // Only a block that is already full prints the line; a write that fits in part stores what it
    // can without a message.
    if (room == 0) {
        std::puts(kBlockFullLine);
        std::fflush(stdout);
        return;
    }
    const unsigned int stored = count <= room ? count : room;
    std::memcpy(data + offset, src, stored);
    offset += stored;
}

unsigned int pngWriteDataStr::get_size()
{
    return offset;
}
