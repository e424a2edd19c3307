// Rows of the formats the kernels have no path of their own for (pixels without alpha), through
// alpha-last float working pixels a chunk at a time:
//
//   forEachWorkingRow(rect, input, output, rowOp)
//
// turns each chunk of a row of input into working floats by the format's rule, calls
// rowOp(const RgbaPixelFloat* in, RgbaPixelFloat* out, std::ptrdiff_t count) on them in place,
// and writes them to output by the same rule. The working floats are what the kernels' own
// integer paths work on, so results are the same. A pixel without alpha works with alpha 1,
// which changes no colour in any effect, and leaves without it. Formats with paths of their own
// call rowOp not at all.
#pragma once

#include "Bounds.h"
#include "ImageView.h"
#include "PixelConversion.h"
#include "PixelTypes.h"

#include <cstddef>
#include <cstdint>

namespace zqf {

namespace working_rows {

// Working pixels per chunk: 4 KiB, well inside L1 beside the row's own data.
const std::ptrdiff_t kChunk = 256;

struct Channel8 {
    using Type = std::uint8_t;
    static float enter(Type c) { return workingFromChannel8(c); }
    static Type leave(float x) { return channel8FromWorking(x); }
};

struct FullRange16 {
    using Type = std::uint16_t;
    static float enter(Type c) { return workingFromFullRange16(c); }
    static Type leave(float x) { return fullRange16FromWorking(x); }
};

struct ChannelFloat {
    using Type = float;
    static float enter(Type c) { return c; }
    static Type leave(float x) { return x; }
};

// A pixel of Count channels in the order red, green, blue (and alpha).
template <class Channel, int Count>
struct Pixel {
    typename Channel::Type c[Count];
};

template <class Channel, int Count>
void enter(const Pixel<Channel, Count>* in, RgbaPixelFloat* w, std::ptrdiff_t count) {
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        w[i].red = Channel::enter(in[i].c[0]);
        w[i].green = Channel::enter(in[i].c[1]);
        w[i].blue = Channel::enter(in[i].c[2]);
        w[i].alpha = Count == 4 ? Channel::enter(in[i].c[Count - 1]) : 1.0f;
    }
}

template <class Channel, int Count>
void leave(const RgbaPixelFloat* w, Pixel<Channel, Count>* out, std::ptrdiff_t count) {
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        out[i].c[0] = Channel::leave(w[i].red);
        out[i].c[1] = Channel::leave(w[i].green);
        out[i].c[2] = Channel::leave(w[i].blue);
        if (Count == 4) out[i].c[Count - 1] = Channel::leave(w[i].alpha);
    }
}

template <class Channel, int Count, class RowOp>
void forEachRowThrough(Bounds rect, const ImageView& input, const ImageView& output, RowOp& rowOp) {
    using P = Pixel<Channel, Count>;
    const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left + 1;
    if (width <= 0) return;
    RgbaPixelFloat chunk[kChunk];
    for (std::int64_t y = rect.top; y <= rect.bottom; ++y) {
        const std::int32_t row = static_cast<std::int32_t>(y);
        const P* in = pixelAt<const P>(input, rect.left, row);
        P* out = pixelAt<P>(output, rect.left, row);
        for (std::int64_t x = 0; x < width; x += kChunk) {
            const std::ptrdiff_t n =
                static_cast<std::ptrdiff_t>(width - x < kChunk ? width - x : kChunk);
            enter(in + x, chunk, n);
            rowOp(chunk, chunk, n);
            leave(chunk, out + x, n);
        }
    }
}

}  // namespace working_rows

template <class RowOp>
void forEachWorkingRow(Bounds rect, const ImageView& input, const ImageView& output,
                       RowOp&& rowOp) {
    using namespace working_rows;
    const PixelFormat& f = input.format;
    if (!kernelsTake(f) || f.order == ChannelOrder::Argb) return;
    const bool alpha = f.order == ChannelOrder::Rgba;
    switch (f.bitDepth) {
    case 8:
        return alpha ? forEachRowThrough<Channel8, 4>(rect, input, output, rowOp)
                     : forEachRowThrough<Channel8, 3>(rect, input, output, rowOp);
    case 16:
        return alpha ? forEachRowThrough<FullRange16, 4>(rect, input, output, rowOp)
                     : forEachRowThrough<FullRange16, 3>(rect, input, output, rowOp);
    default:
        if (!alpha) forEachRowThrough<ChannelFloat, 3>(rect, input, output, rowOp);
    }
}

}  // namespace zqf
