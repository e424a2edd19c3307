/*
 * Takes zero-filled address space straight from mmap and gives it back with munmap when the object
 * ends.
 */
#include "SparseMapping.h"

#include "HostError.h"

#include <sys/mman.h>
#include <cerrno>
#include <cstring>
#include <string>

namespace zqf {
namespace host {

SparseMapping::SparseMapping(std::size_t size) : data_(nullptr), size_(size) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // mmap reports failure as MAP_FAILED, which is not null, so a null test would miss it.
    if (p == MAP_FAILED) {
        throw HostError("cannot reserve " + std::to_string(size) +
                        " bytes: " + std::strerror(errno));
    }
    data_ = static_cast<std::uint8_t*>(p);
}

SparseMapping::~SparseMapping() { munmap(data_, size_); }

}  // namespace host
}  // namespace zqf
