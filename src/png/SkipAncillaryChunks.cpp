#include "png/SkipAncillaryChunks.h"

namespace brevane {

namespace {

// libpng's list form: each name is 4 letters and a zero byte.
const png_byte kSkippedChunks[] = "tEXt\0zTXt\0iTXt\0tIME\0pHYs\0oFFs\0pCAL\0sCAL\0"
                                  "sPLT\0hIST\0bKGD\0sBIT\0eXIf";
constexpr int kChunkNameBytes = 5;

// Bytes libpng may allocate for one kept chunk's data, an ICC profile
// inflated: libpng's usual default, set here so that a libpng built with
// another one bounds the readers the same way.
constexpr png_alloc_size_t kMaxChunkBytes = 8000000;

} // namespace

void skipAncillaryChunks(png_structp png)
{
    // No list: the rule for chunks libpng does not know.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks,
                                static_cast<int>(sizeof kSkippedChunks / kChunkNameBytes));
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
}

} // namespace brevane
