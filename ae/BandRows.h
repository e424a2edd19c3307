// The one place where a kernel's bit depth becomes a pixel type and its band becomes rows:
//
//   forEachBandRow(band, input, output, bitDepth, rowOp)
//
// picks PF_Pixel8, PF_Pixel16 or PF_PixelFloat for a bitDepth of 8, 16 or 32 and calls
//
//   rowOp(const Pixel* inputRow, Pixel* outputRow, std::ptrdiff_t width)
//
// once for every row of the band, top to bottom; each row starts at the band's left column of its
// own world, addressed with that world's data and rowbytes. rowOp is a generic lambda or a functor
// overloaded for the three pixel types: it supplies what happens to a row and nothing else. A band
// without rows or columns, or any other depth, calls it not at all.
#pragma once

#include "Bounds.h"
#include "HostApi.h"

#include <cstddef>
#include <cstdint>

namespace zqf {

// A world's pixel at column x of row y. Offsets are formed in pointer-sized arithmetic so frames
// over 2^31 - 1 bytes and negative rowbytes are addressed correctly.
template <class Pixel>
inline Pixel* pixelAt(const PF_LayerDef* world, A_long x, A_long y) {
    char* row = reinterpret_cast<char*>(world->data) +
                static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(world->rowbytes);
    return reinterpret_cast<Pixel*>(row) + x;
}

// The counters are 64-bit so that a band ending at the largest coordinate still terminates.
template <class Pixel, class RowOp>
void forEachRowOf(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, RowOp& rowOp) {
    const std::int64_t width = static_cast<std::int64_t>(band.right) - band.left + 1;
    if (width <= 0) return;
    for (std::int64_t y = band.top; y <= band.bottom; ++y) {
        const A_long row = static_cast<A_long>(y);
        rowOp(pixelAt<const Pixel>(input, band.left, row), pixelAt<Pixel>(output, band.left, row),
              static_cast<std::ptrdiff_t>(width));
    }
}

template <class RowOp>
void forEachBandRow(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, int bitDepth,
                    RowOp&& rowOp) {
    switch (bitDepth) {
    case 8:
        forEachRowOf<PF_Pixel8>(band, input, output, rowOp);
        break;
    case 16:
        forEachRowOf<PF_Pixel16>(band, input, output, rowOp);
        break;
    case 32:
        forEachRowOf<PF_PixelFloat>(band, input, output, rowOp);
        break;
    default:
        break;
    }
}

}  // namespace zqf
