// The memory behind the handles the host hands out: each handle refers to a master pointer that
// refers to its block, and the store owns and frees every block.
#pragma once

#include "HostApi.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace zqf {
namespace host {

class HandleStore {
public:
    // A handle to a block of `size` bytes; throws std::bad_alloc. The bytes are not zero, as a
    // real host's are not, so that a module relying on zeroed memory shows it.
    PF_Handle create(std::size_t size);
    // The block of a handle this store handed out, or null for any other value.
    std::vector<std::uint8_t>* find(PF_Handle handle);
    const std::vector<std::uint8_t>* find(PF_Handle handle) const;
    // False for a handle this store did not hand out.
    bool resize(PF_Handle handle, std::size_t size);
    bool dispose(PF_Handle handle);
    std::size_t count() const { return blocks_.size(); }

private:
    struct Block {
        void* master;
        std::vector<std::uint8_t> bytes;
    };
    std::map<PF_Handle, std::unique_ptr<Block>> blocks_;
};

}  // namespace host
}  // namespace zqf
