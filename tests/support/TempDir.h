// A fresh directory for one test's files, removed with everything in it.
#ifndef BREVANE_TEST_TEMPDIR_H
#define BREVANE_TEST_TEMPDIR_H

#include <string>
#include <vector>

namespace brevane_test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::vector<unsigned char> readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
bool fileExists(const std::string& path);

} // namespace brevane_test

#endif
