// The memory the host lends through the memory suite and the image effect suite's image memory,
// kept so that a block freed twice, or never, or a handle the host did not hand out, shows.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>

namespace zqf {
namespace ofxhost {

class MemoryPool {
public:
    // A block of bytes, 16-byte aligned; null when there is no memory.
    void* allocate(std::size_t bytes);
    // False for an address this pool did not hand out, or handed out and took back.
    bool release(void* address);

    // Image memory: a handle to a block that holds still while it is locked.
    void* allocateImage(std::size_t bytes);
    bool releaseImage(void* handle);
    // The block's address, one lock more; null for an unknown handle.
    void* lockImage(void* handle);
    // One lock less; false for an unknown handle or one that is not locked.
    bool unlockImage(void* handle);

    // Blocks and image blocks handed out and not taken back.
    std::size_t outstanding() const;

private:
    struct Block {
        explicit Block(std::size_t bytes);
        std::unique_ptr<unsigned char[]> storage;
        void* aligned;
        int locks = 0;
    };

    mutable std::mutex mutex_;
    std::map<void*, std::unique_ptr<Block>> blocks_;  // by address
    std::map<void*, std::unique_ptr<Block>> images_;  // by handle (the block)
};

}  // namespace ofxhost
}  // namespace zqf
