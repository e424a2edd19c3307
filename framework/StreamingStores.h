// When a kernel writes its output with streaming stores, and from which pixel of a row it can.
#pragma once

#include "Bounds.h"

#include <cstddef>
#include <cstdint>

namespace zqf {

// Output bands at least this large are written with streaming stores: they cannot stay in the
// caches for whoever reads them next, and a streaming store spares the read an ordinary store
// makes of every line it fills, a third of a large frame's memory traffic.
const std::int64_t kStreamingBandBytes = std::int64_t(4) << 20;

// The band's bytes are compared as a row count, since rows times rowBytes reaches 2^63 for a band
// of every 32-bit row over rows of 2^31 bytes.
inline bool streamsBand(Bounds band, std::ptrdiff_t outputRowBytes) {
    const std::int64_t rows = static_cast<std::int64_t>(band.bottom) - band.top + 1;
    const std::int64_t rowBytes = outputRowBytes < 0 ? -static_cast<std::int64_t>(outputRowBytes)
                                                     : static_cast<std::int64_t>(outputRowBytes);
    return rows > 0 && rowBytes > 0 && rows >= (kStreamingBandBytes + rowBytes - 1) / rowBytes;
}

// Streaming stores need addresses aligned to the vector they store, 32 bytes for AVX2's (or 64 for
// AVX-512's, where asked): how many pixels of pixelBytes each lie before `out` reaches such an
// address, or -1 when none ever does.
inline std::ptrdiff_t pixelsToStreamingAlignment(const void* out, std::size_t pixelBytes,
                                                 std::uintptr_t alignment = 32) {
    const std::uintptr_t misalignment = reinterpret_cast<std::uintptr_t>(out) % alignment;
    if (misalignment == 0) return 0;
    const std::uintptr_t gap = alignment - misalignment;
    return gap % pixelBytes == 0 ? static_cast<std::ptrdiff_t>(gap / pixelBytes) : -1;
}

// How many of a row's count pixels a kernel writes through the caches before its streaming stores
// start at the first aligned address: none without stream, and the whole row where the row ends
// first. A row that never reaches such an address turns stream off and starts no earlier.
inline std::ptrdiff_t pixelsBeforeStreaming(const void* out, std::size_t pixelBytes,
                                            std::ptrdiff_t count, bool& stream,
                                            std::uintptr_t alignment = 32) {
    if (!stream) return 0;
    const std::ptrdiff_t lead = pixelsToStreamingAlignment(out, pixelBytes, alignment);
    stream = lead >= 0;
    return lead < 0 ? 0 : lead < count ? lead : count;
}

}  // namespace zqf
