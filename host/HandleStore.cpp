/*
 * Keeps each block in a map keyed by the address of its own master pointer, and that address is
 * the handle given out. Lookups compare the handle as a key without dereferencing it, so an
 * unknown value just isn't found.
 */
#include "HandleStore.h"

namespace zqf {
namespace host {
namespace {

constexpr std::uint8_t kFreshByte = 0xA5;

}  // namespace

PF_Handle HandleStore::create(std::size_t size) {
    // Allocated on its own so that &block->master stays valid when the unique_ptr moves into the
    // map.
    auto block = std::make_unique<Block>();
    block->bytes.assign(size, kFreshByte);
    block->master = block->bytes.data();
    const PF_Handle handle = &block->master;
    blocks_.emplace(handle, std::move(block));
    return handle;
}

std::vector<std::uint8_t>* HandleStore::find(PF_Handle handle) {
    const auto it = blocks_.find(handle);
    return it == blocks_.end() ? nullptr : &it->second->bytes;
}

const std::vector<std::uint8_t>* HandleStore::find(PF_Handle handle) const {
    const auto it = blocks_.find(handle);
    return it == blocks_.end() ? nullptr : &it->second->bytes;
}

bool HandleStore::resize(PF_Handle handle, std::size_t size) {
    const auto it = blocks_.find(handle);
    if (it == blocks_.end()) {
        return false;
    }
    Block& block = *it->second;
    // Growing from 4 to 6 bytes keeps the first four and sets two to kFreshByte.
    block.bytes.resize(size, kFreshByte);
    // The block may have moved; the master pointer is how the module finds it again.
    block.master = block.bytes.data();
    return true;
}

// Frees the master pointer along with the bytes, so the handle dangles afterwards.
bool HandleStore::dispose(PF_Handle handle) { return blocks_.erase(handle) == 1; }

}  // namespace host
}  // namespace zqf
