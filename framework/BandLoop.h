// The pixel loop every kernel runs over its band: the input pixel at (x, y) yields the output
// pixel at (x, y), each world addressed with its own data and rowbytes.
#pragma once

#include "Bounds.h"
#include "PixelConversion.h"

namespace zqf {

// Calls op(inputPixel, outputPixel) for every pixel of the band; an empty band has no rows.
// The counters are 64-bit so a band ending at the largest coordinate still terminates.
template <class Pixel, class Op>
void forEachPixel(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, Op op) {
    for (std::int64_t y = band.top; y <= band.bottom; ++y) {
        const Pixel* in = pixelAt<const Pixel>(input, 0, static_cast<A_long>(y));
        Pixel* out = pixelAt<Pixel>(output, 0, static_cast<A_long>(y));
        for (std::int64_t x = band.left; x <= band.right; ++x) op(in[x], out[x]);
    }
}

}  // namespace zqf
