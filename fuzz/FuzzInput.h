// The fuzzer's bytes read as a stream of small decisions. Past the end every read yields zero,
// so any input, however short, is a complete run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zqf {
namespace fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return offset_ >= size_; }

    std::uint8_t u8() { return offset_ < size_ ? data_[offset_++] : 0; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(u8() | (u8() << 8)); }
    std::uint32_t u32() {
        return static_cast<std::uint32_t>(u16()) | (static_cast<std::uint32_t>(u16()) << 16);
    }
    // Any double, NaN and infinities included: the bits straight from the input.
    double f64() {
        const std::uint64_t bits = u32() | (static_cast<std::uint64_t>(u32()) << 32);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // A number from 0 to limit - 1.
    unsigned below(unsigned limit) { return u8() % limit; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

}  // namespace fuzz
}  // namespace zqf
