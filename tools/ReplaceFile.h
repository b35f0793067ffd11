// Writing a file so that it is either the new content, whole, or what it was
// before: the bytes go to a temporary file in the same folder, which is then
// renamed over the target.
#ifndef BREVANE_TOOL_REPLACEFILE_H
#define BREVANE_TOOL_REPLACEFILE_H

#include <cstddef>
#include <string>

// Empty on success, else why not ("No space left on device"); the
// temporary file is then gone and path untouched. A path that names a
// device or a pipe is written in place: renaming over it would replace it.
std::string replaceFile(const std::string& path, const void* bytes, std::size_t count);

#endif
