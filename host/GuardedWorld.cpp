/*
 * Lays a leading guard, the frame and a trailing guard out in one buffer and points a World at the
 * middle part. Both guards are later checked against the pattern recomputed from each byte's
 * position.
 */
#include "GuardedWorld.h"

#include "HostError.h"

#include <string>

namespace zqf {
namespace host {
namespace {

// Guard byte i of the block: varied, so a shifted or repeated write cannot reproduce it.
std::uint8_t guardByte(std::size_t i) { return static_cast<std::uint8_t>(0xA5 ^ (i * 37)); }

std::size_t frameSizeOf(int height, std::size_t rowBytes) {
    // Refused before the cast below, which would turn -1 into an enormous row count.
    if (height < 0) {
        throw HostError("a world cannot be " + std::to_string(height) + " pixels high");
    }
    return rowBytes * static_cast<std::size_t>(height);
}

}  // namespace

GuardedWorld::GuardedWorld(int width, int height, int bitDepth, std::size_t rowPadding,
                           std::size_t guardBytes)
    : guardBytes_(guardBytes),
      frameSize_(frameSizeOf(height, rowBytesFor(width, bitDepth, rowPadding))),
      storage_(frameSize_ + 2 * guardBytes),
      world_(width, height, bitDepth, static_cast<A_long>(rowBytesFor(width, bitDepth, rowPadding)),
             frame()) {
    for (std::size_t i = 0; i < guardBytes_; ++i) {
        storage_[i] = guardByte(i);
        // The pattern index runs on from the leading guard: with 16 guard bytes this one starts at
        // guardByte(16), 0xF5, not 0xA5.
        storage_[guardBytes_ + frameSize_ + i] = guardByte(guardBytes_ + i);
    }
}

bool GuardedWorld::guardsIntact() const {
    for (std::size_t i = 0; i < guardBytes_; ++i) {
        if (storage_[i] != guardByte(i) ||
            storage_[guardBytes_ + frameSize_ + i] != guardByte(guardBytes_ + i)) {
            return false;
        }
    }
    return true;
}

}  // namespace host
}  // namespace zqf
