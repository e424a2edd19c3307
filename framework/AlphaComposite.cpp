#include "AlphaComposite.h"

#include "PixelConversion.h"
#include "WorkingRows.h"

#include <emmintrin.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zqf {

namespace {

// Working pixels per chunk of a row: the chunk's buffers stay inside L1 and L2 beside the rows' own
// data, and the effect's set-up, once per chunk, does not show.
const std::ptrdiff_t kChunk = 512;

float unitInterval(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// One pixel as four SSE2 lanes, red, green, blue and alpha: every operation below is the scalar
// rule lane by lane, each step rounded on its own, so the lanes give the scalar results.
using Lanes = __m128;

Lanes select(Lanes mask, Lanes a, Lanes b) {
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

Lanes magnitude(Lanes v) { return _mm_and_ps(v, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF))); }

Lanes finite(Lanes v) { return _mm_cmple_ps(magnitude(v), _mm_set1_ps(FLT_MAX)); }

Lanes alphaOf(Lanes v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3)); }

// All ones in the alpha lane.
Lanes alphaLane() { return _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0)); }

Lanes load(const RgbaPixelFloat& p) { return _mm_loadu_ps(&p.red); }
void store(Lanes v, RgbaPixelFloat& p) { _mm_storeu_ps(&p.red, v); }

// The working floats of a stored pixel, by the kernels' rule: the channel times the single-
// precision reciprocal of white.
Lanes enter(const RgbaPixel8& p) {
    std::int32_t word;
    std::memcpy(&word, &p, sizeof word);
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero);
    return _mm_mul_ps(_mm_cvtepi32_ps(wide), _mm_set1_ps(kChannel8ToWorking));
}

Lanes enter(const RgbaPixel16& p) {
    const __m128i wide = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&p)),
                                            _mm_setzero_si128());
    return _mm_mul_ps(_mm_cvtepi32_ps(wide), _mm_set1_ps(kFullRange16ToWorking));
}

Lanes enter(const RgbaPixelFloat& p) { return load(p); }

// v = x * white + 0.5, 0 where v <= 0 or NaN (maxps answers its second operand for a NaN), white
// where v >= white, else v with its fraction cut off.
__m128i rounded(Lanes x, float white) {
    const Lanes v = _mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(white)), _mm_set1_ps(0.5f));
    return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(white)));
}

void leave(Lanes x, RgbaPixel8& p) {
    const __m128i words = _mm_packs_epi32(rounded(x, 255.0f), _mm_setzero_si128());
    const std::int32_t bytes = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
    std::memcpy(&p, &bytes, sizeof bytes);
}

// SSE2 packs 32-bit lanes to 16 bits with signed saturation alone: the values go down by 32768
// first and the sign bit of each short brings it back.
void leave(Lanes x, RgbaPixel16& p) {
    const __m128i biased = _mm_sub_epi32(rounded(x, 65535.0f), _mm_set1_epi32(32768));
    const __m128i shorts =
        _mm_xor_si128(_mm_packs_epi32(biased, biased), _mm_set1_epi16(static_cast<short>(0x8000)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&p), shorts);
}

void leave(Lanes x, RgbaPixelFloat& p) { store(x, p); }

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

// weight[i] = mix x mask for the pixels x .. x + count - 1 of row y; whether any is above 0.
bool maskWeights(const Composite& c, std::int64_t x, std::int64_t y, std::ptrdiff_t count,
                 float* weight) {
    const float mix = unitInterval(c.mix);
    if (!c.mask) {
        for (std::ptrdiff_t i = 0; i < count; ++i) weight[i] = mix;
        return mix > 0.0f;
    }
    const MaskImage& m = *c.mask;
    const std::int64_t my = maskCoordinate(y, m.scaleY);
    const bool rowInside = my >= m.bounds.top && my <= m.bounds.bottom;
    const char* row = rowInside ? static_cast<const char*>(m.data) +
                                      static_cast<std::ptrdiff_t>(my - m.bounds.top) * m.rowBytes
                                : nullptr;
    const int size = bytesPerMaskPixel(m);
    bool any = false;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const std::int64_t mx = maskCoordinate(x + i, m.scaleX);
        float v = 0.0f;
        if (row && mx >= m.bounds.left && mx <= m.bounds.right) {
            v = unitInterval(
                maskChannel(m, row + static_cast<std::ptrdiff_t>(mx - m.bounds.left) * size));
        }
        weight[i] = mix * (c.invertMask ? 1.0f - v : v);
        any = any || weight[i] > 0.0f;
    }
    return any;
}

// The straight colour the effect sees of stored pixel s; divided says whether it had one: its
// alpha positive and finite, and no finite channel's quotient overflowing.
Lanes unpremultiplied(Lanes s, bool& divided) {
    const Lanes a = alphaOf(s);
    const Lanes q = _mm_div_ps(s, a);
    const Lanes alphaOk = _mm_and_ps(_mm_cmpgt_ps(a, _mm_setzero_ps()), finite(a));
    const Lanes overflow = _mm_andnot_ps(finite(q), finite(s));
    divided = (_mm_movemask_ps(alphaOk) & 1) && (_mm_movemask_ps(overflow) & 7) == 0;
    return divided ? select(alphaLane(), s, q) : s;
}

// The effect's result e on straight colour u, premultiplied again: colour times the effect's
// alpha (the largest float of its sign where that overflows from finite factors), a channel the
// effect left as it saw it, alpha unchanged, carried over as stored; a pixel that was not divided
// keeps its stored colour. Alpha is the effect's.
Lanes premultiplied(Lanes s, Lanes u, Lanes e, bool divided) {
    const Lanes a = alphaOf(e);
    if (!divided) return select(alphaLane(), e, s);
    Lanes p = _mm_mul_ps(e, a);
    const Lanes overflow = _mm_and_ps(_mm_andnot_ps(finite(p), finite(e)), finite(a));
    const Lanes largest = _mm_or_ps(_mm_and_ps(p, _mm_set1_ps(-0.0f)), _mm_set1_ps(FLT_MAX));
    p = select(overflow, largest, p);
    const Lanes kept = _mm_and_ps(_mm_cmpeq_ps(e, u), _mm_cmpeq_ps(a, alphaOf(s)));
    return select(alphaLane(), e, select(kept, s, p));
}

// stored + (effect - stored) x weight; the effect itself at 1 and beyond, the stored pixel at 0,
// below it and at NaN.
Lanes blend(Lanes s, Lanes e, float weight) {
    if (weight >= 1.0f) return e;
    if (!(weight > 0.0f)) return s;
    return _mm_add_ps(s, _mm_mul_ps(_mm_sub_ps(e, s), _mm_set1_ps(weight)));
}

ImageView workingView(const RgbaPixelFloat* pixels, std::ptrdiff_t count) {
    const ImageView v = {const_cast<RgbaPixelFloat*>(pixels),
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
    bool premultiplied;
};

// Buffers of one chunk: the stored pixels as working floats, what the effect sees and what it
// makes of it, whether each pixel was divided, and the weights.
struct Chunk {
    RgbaPixelFloat source[kChunk];
    RgbaPixelFloat straight[kChunk];
    RgbaPixelFloat effect[kChunk];
    bool divided[kChunk];
    float weight[kChunk];
};

// The chunk of n pixels at (x, y): s the stored pixels as working floats, out where they go.
template <class Pixel>
void compositeChunk(const ChunkJob& job, Chunk& c, std::int64_t x, std::int64_t y,
                    const RgbaPixelFloat* s, Pixel* out, std::ptrdiff_t n) {
    const RgbaPixelFloat* seen = s;
    if (job.premultiplied) {
        for (std::ptrdiff_t i = 0; i < n; ++i) {
            store(unpremultiplied(load(s[i]), c.divided[i]), c.straight[i]);
        }
        seen = c.straight;
    }
    const Bounds row = {0, 0, static_cast<std::int32_t>(n - 1), 0};
    job.core.render(row, workingView(seen, n), workingView(c.effect, n), job.values);
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const Lanes stored = load(s[i]);
        Lanes e = load(c.effect[i]);
        if (job.premultiplied) e = premultiplied(stored, load(c.straight[i]), e, c.divided[i]);
        leave(blend(stored, e, c.weight[i]), out[i]);
    }
}

template <class Pixel>
void compositeRows(const ChunkJob& job, Bounds rect, const ImageView& input,
                   const ImageView& output) {
    const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left + 1;
    if (width <= 0) return;
    Chunk chunk;
    for (std::int64_t y = rect.top; y <= rect.bottom; ++y) {
        const std::int32_t row = static_cast<std::int32_t>(y);
        const Pixel* in = pixelAt<const Pixel>(input, rect.left, row);
        Pixel* out = pixelAt<Pixel>(output, rect.left, row);
        for (std::int64_t x = 0; x < width; x += kChunk) {
            const std::ptrdiff_t n =
                static_cast<std::ptrdiff_t>(width - x < kChunk ? width - x : kChunk);
            // Where no weight is above 0 the output is the input, whatever the effect would make.
            if (!maskWeights(job.composite, rect.left + x, y, n, chunk.weight)) {
                std::memmove(out + x, in + x, static_cast<std::size_t>(n) * sizeof(Pixel));
                continue;
            }
            const RgbaPixelFloat* s = chunk.source;
            if constexpr (kFloatPixel<Pixel>) {
                s = reinterpret_cast<const RgbaPixelFloat*>(in + x);
            } else {
                for (std::ptrdiff_t i = 0; i < n; ++i) store(enter(in[x + i]), chunk.source[i]);
            }
            compositeChunk(job, chunk, rect.left + x, y, s, out + x, n);
        }
    }
}

// Pixels without alpha through the working rows' own conversions; they are opaque, so only the
// mask and the mix apply.
void compositeAlphaless(const ChunkJob& job, Bounds rect, const ImageView& input,
                        const ImageView& output) {
    Chunk chunk;
    std::int64_t x = rect.left;
    std::int64_t y = rect.top;
    forEachWorkingRow(rect, input, output,
                      [&](const RgbaPixelFloat* in, RgbaPixelFloat* out, std::ptrdiff_t n) {
                          maskWeights(job.composite, x, y, n, chunk.weight);
                          compositeChunk(job, chunk, x, y, in, out, n);
                          x += n;
                          if (x > rect.right) {
                              x = rect.left;
                              ++y;
                          }
                      });
}

}  // namespace

bool isPlainComposite(const Composite& c) {
    return !c.premultiplied && !c.mask && unitInterval(c.mix) == 1.0f;
}

bool isIdentityComposite(const Composite& c) { return unitInterval(c.mix) == 0.0f; }

void renderComposited(const EffectCore& core, Bounds rect, const ImageView& input,
                      const ImageView& output, const double* values, const Composite& composite) {
    if (isPlainComposite(composite)) return core.render(rect, input, output, values);
    const PixelFormat& f = input.format;
    if (!kernelsTake(f) || f.order == ChannelOrder::Argb) return;
    const bool alpha = f.order == ChannelOrder::Rgba;
    const ChunkJob job = {core, values, composite, composite.premultiplied && alpha};
    if (!alpha) return compositeAlphaless(job, rect, input, output);
    switch (f.bitDepth) {
    case 8:
        return compositeRows<RgbaPixel8>(job, rect, input, output);
    case 16:
        return compositeRows<RgbaPixel16>(job, rect, input, output);
    default:
        return compositeRows<RgbaPixelFloat>(job, rect, input, output);
    }
}

}  // namespace zqf
