// Pixel memory the host owns and hands to a module as a PF_EffectWorld.
#pragma once

#include "HostApi.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zqf {
namespace host {

// Bytes per pixel at a bit depth of 8, 16 or 32; 0 for any other depth.
std::size_t pixelSize(int bitDepth);
// Bytes from one row of a world to the next: width pixels of the depth (4 bytes for any depth
// other than 8, 16 or 32) and rowPadding. Throws HostError for a row the world cannot describe.
std::size_t rowBytesFor(int width, int bitDepth, std::size_t rowPadding);

class World {
public:
    // width x height pixels of the depth, each row followed by rowPadding spare bytes. A depth
    // other than 8, 16 or 32 is allowed and stored with 4-byte pixels, for testing that a module
    // leaves such a world alone.
    World(int width, int height, int bitDepth, std::size_t rowPadding = 0);
    // A world over pixel memory the caller owns and keeps alive as long as the world: rows
    // rowBytes apart from data, as in a block framed by guard bytes (GuardedWorld) or a sparse
    // mapping (SparseMapping). bytes() is then empty.
    World(int width, int height, int bitDepth, A_long rowBytes, std::uint8_t* data);

    // A copy would describe the original's pixels; a move hands the pixel block over intact.
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    World(World&&) = default;
    World& operator=(World&&) = default;

    PF_EffectWorld* def() { return &def_; }
    const PF_EffectWorld* def() const { return &def_; }
    int width() const { return def_.width; }
    int height() const { return def_.height; }
    int bitDepth() const { return bitDepth_; }
    std::size_t rowBytes() const { return static_cast<std::size_t>(def_.rowbytes); }

    // The pixel at column x of row y, as the module addresses it.
    std::uint8_t* pixel(int x, int y);
    const std::uint8_t* pixel(int x, int y) const;
    template <class P>
    P& at(int x, int y) {
        return *reinterpret_cast<P*>(pixel(x, y));
    }
    template <class P>
    const P& at(int x, int y) const {
        return *reinterpret_cast<const P*>(pixel(x, y));
    }

    // Every byte, padding included, for comparing whole worlds; empty for a world over the
    // caller's memory.
    std::vector<std::uint8_t>& bytes() { return storage_; }
    const std::vector<std::uint8_t>& bytes() const { return storage_; }

private:
    int bitDepth_;
    std::vector<std::uint8_t> storage_;
    PF_EffectWorld def_;
};

}  // namespace host
}  // namespace zqf
