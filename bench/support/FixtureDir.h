// A fresh directory for the fixtures' files, removed with everything in it
// when the object goes.
#ifndef BREVANE_BENCH_FIXTUREDIR_H
#define BREVANE_BENCH_FIXTUREDIR_H

#include <string>

namespace bench {

class FixtureDir {
public:
    FixtureDir();
    ~FixtureDir();
    FixtureDir(const FixtureDir&) = delete;
    FixtureDir& operator=(const FixtureDir&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace bench

#endif
