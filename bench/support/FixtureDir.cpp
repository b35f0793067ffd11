/*
 * Draws random names under the system's temporary directory until one can be newly created, giving
 * up after 100 tries.
 */
#include "support/FixtureDir.h"

#include <filesystem>
#include <random>
#include <stdexcept>

namespace bench {

FixtureDir::FixtureDir()
{
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("brevane-bench-" + std::to_string(random()));
        // False means the name already exists, so a directory in use is not taken over.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate.string();
            return;
        }
    }
    throw std::runtime_error("no fresh directory for the fixtures in " + base.string());
}

FixtureDir::~FixtureDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace bench
