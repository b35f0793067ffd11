// Reads a fuzz input from the front: small fields first, the rest as data.
// Past the end every field reads as 0, so any input is a valid one.
#ifndef BREVANE_FUZZ_FUZZINPUT_H
#define BREVANE_FUZZ_FUZZINPUT_H

#include <cstddef>
#include <cstdint>

namespace brevane_fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte()
    {
        if (used_ == size_)
            return 0;
        return data_[used_++];
    }

    // Big-endian, as PNG writes its fields.
    std::uint16_t u16()
    {
        const unsigned high = byte();
        return static_cast<std::uint16_t>((high << 8) | byte());
    }

    // Takes up to count bytes; returns how many it took.
    std::size_t take(std::size_t count, const std::uint8_t** bytes)
    {
        const std::size_t left = size_ - used_;
        const std::size_t taken = count < left ? count : left;
        *bytes = data_ + used_;
        used_ += taken;
        return taken;
    }

    const std::uint8_t* rest() const { return data_ + used_; }
    std::size_t restSize() const { return size_ - used_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

} // namespace brevane_fuzz

#endif
