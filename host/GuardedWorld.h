// A world whose memory is framed by guard bytes, for catching a module that writes outside the
// world it was handed.
#pragma once

#include "World.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zqf {
namespace host {

class GuardedWorld {
public:
    // width x height pixels of the depth, rows rowPadding bytes apart beyond their pixels, with
    // guardBytes of a fixed pattern before the first row and after the last. The whole is one
    // exact-size heap allocation, so an access beyond the guards is a heap overflow that
    // AddressSanitizer reports as well.
    GuardedWorld(int width, int height, int bitDepth, std::size_t rowPadding,
                 std::size_t guardBytes);
    GuardedWorld(const GuardedWorld&) = delete;
    GuardedWorld& operator=(const GuardedWorld&) = delete;

    World& world() { return world_; }
    const World& world() const { return world_; }
    // The world's bytes, row padding included, without the guards.
    std::uint8_t* frame() { return storage_.data() + guardBytes_; }
    const std::uint8_t* frame() const { return storage_.data() + guardBytes_; }
    std::size_t frameSize() const { return frameSize_; }
    // True while every guard byte still holds its pattern.
    bool guardsIntact() const;

private:
    std::size_t guardBytes_;
    std::size_t frameSize_;
    std::vector<std::uint8_t> storage_;
    World world_;
};

}  // namespace host
}  // namespace zqf
