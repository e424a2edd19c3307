#include "AlphaComposite.h"

#include "PixelConversion.h"
#include "Premultiplication.h"
#include "WorkingRows.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace zqf {

namespace {

// Working pixels per chunk of a row: each of the four buffers 8 KiB, inside L1 and L2 beside the
// rows' own data, and few enough effect calls per row that their set-up does not show.
const std::ptrdiff_t kChunk = 512;

float unitInterval(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

float maskChannel(const MaskImage& m, const char* pixel) {
    const int last = m.channels - 1;
    switch (m.bitDepth) {
    case 8:
        return workingFromChannel8(reinterpret_cast<const std::uint8_t*>(pixel)[last]);
    case 16:
        return workingFromFullRange16(reinterpret_cast<const std::uint16_t*>(pixel)[last]);
    default:
        return reinterpret_cast<const float*>(pixel)[last];
    }
}

int bytesPerMaskPixel(const MaskImage& m) { return m.channels * (m.bitDepth / 8); }

// The mask pixel whose area holds the centre of render pixel v, along an axis of scale s.
std::int64_t maskCoordinate(std::int64_t v, double scale) {
    if (scale == 1.0) return v;
    return static_cast<std::int64_t>(std::floor((static_cast<double>(v) + 0.5) * scale));
}

// weight[i] = mix x mask for the pixels x .. x + count - 1 of row y.
void maskWeights(const Composite& c, std::int64_t x, std::int64_t y, std::ptrdiff_t count,
                 float* weight) {
    const float mix = unitInterval(c.mix);
    if (!c.mask) {
        for (std::ptrdiff_t i = 0; i < count; ++i) weight[i] = mix;
        return;
    }
    const MaskImage& m = *c.mask;
    const std::int64_t my = maskCoordinate(y, m.scaleY);
    const bool rowInside = my >= m.bounds.top && my <= m.bounds.bottom;
    const char* row = rowInside ? static_cast<const char*>(m.data) +
                                      static_cast<std::ptrdiff_t>(my - m.bounds.top) * m.rowBytes
                                : nullptr;
    const int size = bytesPerMaskPixel(m);
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const std::int64_t mx = maskCoordinate(x + i, m.scaleX);
        float v = 0.0f;
        if (row && mx >= m.bounds.left && mx <= m.bounds.right) {
            v = unitInterval(
                maskChannel(m, row + static_cast<std::ptrdiff_t>(mx - m.bounds.left) * size));
        }
        weight[i] = mix * (c.invertMask ? 1.0f - v : v);
    }
}

float blend(float stored, float effect, float weight) {
    if (weight >= 1.0f) return effect;
    if (!(weight > 0.0f)) return stored;
    return stored + (effect - stored) * weight;
}

void mix(const RgbaPixelFloat* s, const float* weight, RgbaPixelFloat* e, std::ptrdiff_t n) {
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const float w = weight[i];
        e[i].red = blend(s[i].red, e[i].red, w);
        e[i].green = blend(s[i].green, e[i].green, w);
        e[i].blue = blend(s[i].blue, e[i].blue, w);
        e[i].alpha = blend(s[i].alpha, e[i].alpha, w);
    }
}

ImageView workingView(RgbaPixelFloat* pixels, std::ptrdiff_t count) {
    const ImageView v = {pixels,
                         static_cast<std::ptrdiff_t>(count * sizeof(RgbaPixelFloat)),
                         0,
                         0,
                         {ChannelOrder::Rgba, 32, 1}};
    return v;
}

struct ChunkJob {
    const EffectCore& core;
    const double* values;
    const Composite& composite;
    bool hasAlpha;
};

// One chunk of working pixels s at (x, y), its result into e.
void compositeChunk(const ChunkJob& job, std::int64_t x, std::int64_t y, const RgbaPixelFloat* s,
                    RgbaPixelFloat* e, std::ptrdiff_t n) {
    RgbaPixelFloat u[kChunk];
    bool divided[kChunk];
    float weight[kChunk];
    const bool premultiplied = job.composite.premultiplied && job.hasAlpha;
    if (premultiplied) unpremultiply(s, u, divided, n);
    const ImageView in = workingView(const_cast<RgbaPixelFloat*>(premultiplied ? u : s), n);
    const Bounds row = {0, 0, static_cast<std::int32_t>(n - 1), 0};
    job.core.render(row, in, workingView(e, n), job.values);
    if (premultiplied) repremultiply(s, u, divided, e, n);
    maskWeights(job.composite, x, y, n, weight);
    mix(s, weight, e, n);
}

template <class Channel, int Count>
void compositeRows(const ChunkJob& job, Bounds rect, const ImageView& input,
                   const ImageView& output) {
    using P = working_rows::Pixel<Channel, Count>;
    const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left + 1;
    if (width <= 0) return;
    RgbaPixelFloat s[kChunk];
    RgbaPixelFloat e[kChunk];
    for (std::int64_t y = rect.top; y <= rect.bottom; ++y) {
        const std::int32_t row = static_cast<std::int32_t>(y);
        const P* in = pixelAt<const P>(input, rect.left, row);
        P* out = pixelAt<P>(output, rect.left, row);
        for (std::int64_t x = 0; x < width; x += kChunk) {
            const std::ptrdiff_t n =
                static_cast<std::ptrdiff_t>(width - x < kChunk ? width - x : kChunk);
            working_rows::enter(in + x, s, n);
            compositeChunk(job, rect.left + x, y, s, e, n);
            working_rows::leave(e, out + x, n);
        }
    }
}

}  // namespace

bool isPlainComposite(const Composite& c) {
    return !c.premultiplied && !c.mask && unitInterval(c.mix) == 1.0f;
}

bool isIdentityComposite(const Composite& c) { return unitInterval(c.mix) == 0.0f; }

void renderComposited(const EffectCore& core, Bounds rect, const ImageView& input,
                      const ImageView& output, const double* values, const Composite& composite) {
    if (isPlainComposite(composite)) return core.render(rect, input, output, values);
    using namespace working_rows;
    const PixelFormat& f = input.format;
    if (!kernelsTake(f) || f.order == ChannelOrder::Argb) return;
    const bool alpha = f.order == ChannelOrder::Rgba;
    const ChunkJob job = {core, values, composite, alpha};
    switch (f.bitDepth) {
    case 8:
        return alpha ? compositeRows<Channel8, 4>(job, rect, input, output)
                     : compositeRows<Channel8, 3>(job, rect, input, output);
    case 16:
        return alpha ? compositeRows<FullRange16, 4>(job, rect, input, output)
                     : compositeRows<FullRange16, 3>(job, rect, input, output);
    default:
        return alpha ? compositeRows<ChannelFloat, 4>(job, rect, input, output)
                     : compositeRows<ChannelFloat, 3>(job, rect, input, output);
    }
}

}  // namespace zqf
