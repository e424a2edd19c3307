// Little-endian reads from a block of bytes read from a file, each checked against the block's
// end before a byte is touched: the data comes from module files the host does not trust.
#pragma once

#include "HostError.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace zqf {
namespace host {

struct ByteView {
    const std::uint8_t* data;
    std::size_t size;
};

// Whether [offset, offset + length) lies inside the view, without overflowing.
inline bool holds(ByteView view, std::uint64_t offset, std::uint64_t length) {
    return offset <= view.size && length <= view.size - offset;
}

// The unsigned little-endian number of `width` bytes at offset; throws HostError naming `what`
// when it lies past the end.
inline std::uint64_t readLittleEndian(ByteView view, std::uint64_t offset, unsigned width,
                                      const std::string& what) {
    if (!holds(view, offset, width)) {
        throw HostError(what + " lies past the end of the data");
    }
    std::uint64_t value = 0;
    for (unsigned i = width; i > 0; --i) {
        value = (value << 8) | view.data[offset + i - 1];
    }
    return value;
}

}  // namespace host
}  // namespace zqf
