// Address space for frames larger than memory needs to be: reserved without backing, so only the
// pages a test touches cost memory. Frames over 2^31 bytes are addressed for real this way.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zqf {
namespace host {

class SparseMapping {
public:
    // size bytes of zeros, readable and writable, reserved with MAP_NORESERVE. Throws HostError
    // when the system refuses the address space.
    explicit SparseMapping(std::size_t size);
    ~SparseMapping();
    SparseMapping(const SparseMapping&) = delete;
    SparseMapping& operator=(const SparseMapping&) = delete;

    std::uint8_t* data() { return data_; }
    std::size_t size() const { return size_; }

private:
    std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace host
}  // namespace zqf
