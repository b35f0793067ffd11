// Every operation of the library, each one checked, for the mixed load.
// Each returns an empty string when all went as documented, else what did
// not.
#ifndef BREVANE_SOAK_OPERATIONS_H
#define BREVANE_SOAK_OPERATIONS_H

#include <random>
#include <string>
#include <vector>

namespace brevane_soak {

struct Operation {
    const char* name;
    // random: the thread's own; path: a file the thread may overwrite.
    std::string (*run)(std::mt19937_64& random, const std::string& path);
};

const std::vector<Operation>& operations();

// Files that once made a reader misbehave; the hostile operation reads them.
void setHostileFiles(std::vector<std::string> files);

} // namespace brevane_soak

#endif
