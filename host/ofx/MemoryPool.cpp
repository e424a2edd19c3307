/*
 * Lends aligned heap blocks and remembers each one until it is returned. Plain blocks are keyed by
 * their aligned address, image blocks by the address of their Block record, so the two kinds are
 * released through separate maps. One mutex guards both maps and the lock counts.
 */
#include "MemoryPool.h"

#include <cstdint>
#include <new>

namespace zqf {
namespace ofxhost {

constexpr std::size_t kAlignment = 16;

// The 16 spare bytes leave room to round up: storage at 0x1008 gives 0x1017, masked to 0x1010.
// They also give a zero-byte request a non-null address.
MemoryPool::Block::Block(std::size_t bytes)
    : storage(new (std::nothrow) unsigned char[bytes + kAlignment]) {
    const auto address = reinterpret_cast<std::uintptr_t>(storage.get());
    aligned =
        storage ? reinterpret_cast<void*>((address + kAlignment - 1) & ~(kAlignment - 1)) : nullptr;
}

void* MemoryPool::allocate(std::size_t bytes) {
    auto block = std::make_unique<Block>(bytes);
    void* address = block->aligned;
    if (address) {
        std::lock_guard<std::mutex> lock(mutex_);
        blocks_.emplace(address, std::move(block));
    }
    return address;
}

bool MemoryPool::release(void* address) {
    std::lock_guard<std::mutex> lock(mutex_);
    return blocks_.erase(address) == 1;
}

void* MemoryPool::allocateImage(std::size_t bytes) {
    auto block = std::make_unique<Block>(bytes);
    if (!block->aligned) {
        return nullptr;
    }
    // Taken before the move empties block; the Block itself stays put, so the handle remains
    // valid.
    void* handle = block.get();
    std::lock_guard<std::mutex> lock(mutex_);
    images_.emplace(handle, std::move(block));
    return handle;
}

bool MemoryPool::releaseImage(void* handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    return images_.erase(handle) == 1;
}

void* MemoryPool::lockImage(void* handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = images_.find(handle);
    if (found == images_.end()) {
        return nullptr;
    }
    ++found->second->locks;
    return found->second->aligned;
}

bool MemoryPool::unlockImage(void* handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = images_.find(handle);
    // Refusing at zero keeps the count from going negative.
    if (found == images_.end() || found->second->locks == 0) {
        return false;
    }
    --found->second->locks;
    return true;
}

std::size_t MemoryPool::outstanding() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return blocks_.size() + images_.size();
}

}  // namespace ofxhost
}  // namespace zqf
