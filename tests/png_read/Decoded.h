// The outputs of one PNGHelper::GetData call, set to marks first so a test
// can tell which were written, and the returned buffer released at the end.
#ifndef BREVANE_TEST_DECODED_H
#define BREVANE_TEST_DECODED_H

#include <brevane/PNGHelper.h>

#include <string>

namespace png_read_test {

struct Decoded {
    static constexpr int kMark = -7;

    Decoded() = default;
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    ~Decoded() { releasePixels(); }

    bool read(const std::string& path, bool gray) { return read(path.c_str(), gray); }
    bool read(const char* path, bool gray)
    {
        return PNGHelper::GetData(path, &width, &height, &pixels, &size, gray);
    }

    bool pixelsWritten() const { return pixels != mark(); }
    bool untouched() const
    {
        return width == kMark && height == kMark && size == kMark && !pixelsWritten();
    }
    const unsigned char* bytes() const { return static_cast<const unsigned char*>(pixels); }

    void releasePixels()
    {
        if (pixelsWritten())
            delete[] static_cast<unsigned char*>(pixels);
        pixels = mark();
    }

    int width = kMark;
    int height = kMark;
    long size = kMark;
    void* pixels = mark();

private:
    static void* mark()
    {
        static unsigned char where;
        return &where;
    }
};

} // namespace png_read_test

#endif
