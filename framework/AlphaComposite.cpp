#include "AlphaComposite.h"

#include "CompositeVectors.h"
#include "FactorTables.h"
#include "KeptPixels.h"
#include "PairTables.h"
#include "PixelConversion.h"
#include "StreamingStores.h"
#include "WideLanes.h"
#include "WorkingRows.h"

#ifdef ZQF_AVX512_PATH
#include "ChunkConversionAvx512.h"
#endif

#include <emmintrin.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace zqf {

namespace {

// Working pixels per chunk of a row: the chunk's buffers stay inside L1 and L2 beside the rows' own
// data, and the effect's set-up, once per chunk, does not show.
const std::ptrdiff_t kChunk = 512;
static_assert(kChunk % kVectorPixels == 0, "a chunk holds whole vectors");

// v between 0 and 1, NaN as 0: max(0, v) answers 0 for NaN and -0. Written as std::max and
// std::min, which the compiler turns into vector instructions inside loops.
float unitInterval(float v) { return std::min(std::max(0.0f, v), 1.0f); }

// One pixel as four SSE2 lanes, red, green, blue and alpha, on its way in from its stored
// channels and out to them again.
using Lanes = __m128;
using Rgba8 = working_rows::Pixel<working_rows::Channel8, 4>;
using Rgba16 = working_rows::Pixel<working_rows::FullRange16, 4>;

// The working floats of stored channels, by the kernels' rule: the channel times the single-
// precision reciprocal of white.
Lanes workingLanes(__m128i channels, float toWorking) {
    return _mm_mul_ps(_mm_cvtepi32_ps(channels), _mm_set1_ps(toWorking));
}

Lanes enter(const Rgba8& p) {
    std::int32_t word;
    std::memcpy(&word, &p, sizeof word);
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero);
    return workingLanes(wide, kChannel8ToWorking);
}

Lanes enter(const Rgba16& p) {
    const __m128i wide = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&p)),
                                            _mm_setzero_si128());
    return workingLanes(wide, kFullRange16ToWorking);
}

// v = x * white + 0.5, 0 where v <= 0 or NaN (maxps answers its second operand for a NaN), white
// where v >= white, else v with its fraction cut off.
__m128i rounded(Lanes x, float white) {
    const Lanes v = _mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(white)), _mm_set1_ps(0.5f));
    return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(white)));
}

// Four pixels' rounded lanes, 0 to 255, as their 16 bytes.
__m128i bytesOf(__m128i a, __m128i b, __m128i c, __m128i d) {
    return _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
}

// Two pixels' rounded lanes, 0 to 65535, as their 16 bytes. SSE2 packs 32-bit lanes to 16 bits
// with signed saturation alone: the values go down by 32768 first and the sign bit of each short
// brings it back.
__m128i shortsOf(__m128i a, __m128i b) {
    const __m128i bias = _mm_set1_epi32(32768);
    return _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(a, bias), _mm_sub_epi32(b, bias)),
                         _mm_set1_epi16(static_cast<short>(0x8000)));
}

void leave(Lanes x, Rgba8& p) {
    const __m128i r = rounded(x, 255.0f);
    const std::int32_t bytes = _mm_cvtsi128_si32(bytesOf(r, r, r, r));
    std::memcpy(&p, &bytes, sizeof bytes);
}

void leave(Lanes x, Rgba16& p) {
    const __m128i r = rounded(x, 65535.0f);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&p), shortsOf(r, r));
}

// A chunk in and out: the working rows' conversions, or for RGBA bytes and shorts the same rule in
// SSE2 lanes, and for RGBA floats a copy, each a fraction of the cost of their channel-by-channel
// loop.
template <class Channel, int Count>
void enterChunk(const working_rows::Pixel<Channel, Count>* in, RgbaPixelFloat* w,
                std::ptrdiff_t n) {
    working_rows::enter(in, w, n);
}

template <class Channel, int Count>
void leaveChunk(const RgbaPixelFloat* w, working_rows::Pixel<Channel, Count>* out,
                std::ptrdiff_t n) {
    working_rows::leave(w, out, n);
}

__m128i loadBlock(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

void storeLanes(RgbaPixelFloat& w, __m128i channels, float toWorking) {
    _mm_storeu_ps(&w.red, workingLanes(channels, toWorking));
}

// The pixels AVX-512 converts first, where the processor has it; none where not.
template <class Convert>
std::ptrdiff_t widerLanes(const Convert& convert) {
#ifdef ZQF_AVX512_PATH
    if (avx512Available()) return convert();
#else
    (void)convert;
#endif
    return 0;
}

// AVX-512's four pixels at a time where the processor has them, then 16 bytes of pixels at a
// time in SSE2 lanes, each lane by the rule enter and leave give a pixel, then the last pixels one
// by one.
void enterChunk(const Rgba8* in, RgbaPixelFloat* w, std::ptrdiff_t n) {
    const __m128i zero = _mm_setzero_si128();
    std::ptrdiff_t i = widerLanes([&] { return enterChunkAvx512(in->c, w, n); });
    for (; i + 4 <= n; i += 4) {
        const __m128i bytes = loadBlock(in + i);
        const __m128i low = _mm_unpacklo_epi8(bytes, zero);
        const __m128i high = _mm_unpackhi_epi8(bytes, zero);
        storeLanes(w[i], _mm_unpacklo_epi16(low, zero), kChannel8ToWorking);
        storeLanes(w[i + 1], _mm_unpackhi_epi16(low, zero), kChannel8ToWorking);
        storeLanes(w[i + 2], _mm_unpacklo_epi16(high, zero), kChannel8ToWorking);
        storeLanes(w[i + 3], _mm_unpackhi_epi16(high, zero), kChannel8ToWorking);
    }
    for (; i < n; ++i) _mm_storeu_ps(&w[i].red, enter(in[i]));
}

void enterChunk(const Rgba16* in, RgbaPixelFloat* w, std::ptrdiff_t n) {
    const __m128i zero = _mm_setzero_si128();
    std::ptrdiff_t i = widerLanes([&] { return enterChunkAvx512(in->c, w, n); });
    for (; i + 2 <= n; i += 2) {
        const __m128i shorts = loadBlock(in + i);
        storeLanes(w[i], _mm_unpacklo_epi16(shorts, zero), kFullRange16ToWorking);
        storeLanes(w[i + 1], _mm_unpackhi_epi16(shorts, zero), kFullRange16ToWorking);
    }
    for (; i < n; ++i) _mm_storeu_ps(&w[i].red, enter(in[i]));
}

__m128i roundedLanes(const RgbaPixelFloat& w, float white) {
    return rounded(_mm_loadu_ps(&w.red), white);
}

void leaveChunk(const RgbaPixelFloat* w, Rgba8* out, std::ptrdiff_t n) {
    std::ptrdiff_t i = widerLanes([&] { return leaveChunkAvx512(w, out->c, n); });
    for (; i + 4 <= n; i += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         bytesOf(roundedLanes(w[i], 255.0f), roundedLanes(w[i + 1], 255.0f),
                                 roundedLanes(w[i + 2], 255.0f), roundedLanes(w[i + 3], 255.0f)));
    }
    for (; i < n; ++i) leave(_mm_loadu_ps(&w[i].red), out[i]);
}

void leaveChunk(const RgbaPixelFloat* w, Rgba16* out, std::ptrdiff_t n) {
    std::ptrdiff_t i = widerLanes([&] { return leaveChunkAvx512(w, out->c, n); });
    for (; i + 2 <= n; i += 2) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         shortsOf(roundedLanes(w[i], 65535.0f), roundedLanes(w[i + 1], 65535.0f)));
    }
    for (; i < n; ++i) leave(_mm_loadu_ps(&w[i].red), out[i]);
}

void enterChunk(const working_rows::Pixel<working_rows::ChannelFloat, 4>* in, RgbaPixelFloat* w,
                std::ptrdiff_t n) {
    std::memcpy(w, in, static_cast<std::size_t>(n) * sizeof(RgbaPixelFloat));
}
void leaveChunk(const RgbaPixelFloat* w, working_rows::Pixel<working_rows::ChannelFloat, 4>* out,
                std::ptrdiff_t n) {
    std::memcpy(out, w, static_cast<std::size_t>(n) * sizeof(RgbaPixelFloat));
}

// The mask's values, 0 to 1, of the pixels of a row span that its bounds hold, by sample type and
// channel count (a count known here keeps an alpha-only mask's loop over adjacent samples).
template <class Sample, int Channels>
void maskSpan(const char* row, std::int64_t count, float toWorking, float* v) {
    const Sample* p = reinterpret_cast<const Sample*>(row) + (Channels - 1);
    for (std::int64_t i = 0; i < count; ++i) {
        v[i] = unitInterval(static_cast<float>(p[i * Channels]) * toWorking);
    }
}

template <class Sample>
void maskSpan(const char* row, int channels, std::int64_t count, float toWorking, float* v) {
    if (channels == 1) return maskSpan<Sample, 1>(row, count, toWorking, v);
    maskSpan<Sample, 4>(row, count, toWorking, v);
}

float maskValue(const MaskImage& m, const char* row, std::int64_t mx) {
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(mx - m.bounds.left) * m.channels;
    switch (m.bitDepth) {
    case 8:
        return workingFromChannel8(reinterpret_cast<const std::uint8_t*>(row)[at + m.channels - 1]);
    case 16:
        return workingFromFullRange16(
            reinterpret_cast<const std::uint16_t*>(row)[at + m.channels - 1]);
    default:
        return reinterpret_cast<const float*>(row)[at + m.channels - 1];
    }
}

// The mask pixel whose area holds the centre of render pixel v, along an axis of scale s.
std::int64_t maskCoordinate(std::int64_t v, double scale) {
    if (scale == 1.0) return v;
    return static_cast<std::int64_t>(std::floor((static_cast<double>(v) + 0.5) * scale));
}

// The mask's values of the pixels x .. x + count - 1 of row y: 0 outside its bounds.
void maskValues(const MaskImage& m, std::int64_t x, std::int64_t y, std::ptrdiff_t count,
                float* v) {
    const std::int64_t my = maskCoordinate(y, m.scaleY);
    if (my < m.bounds.top || my > m.bounds.bottom) {
        std::fill(v, v + count, 0.0f);
        return;
    }
    const char* row = static_cast<const char*>(m.data) +
                      static_cast<std::ptrdiff_t>(my - m.bounds.top) * m.rowBytes;
    if (m.scaleX != 1.0) {
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            const std::int64_t mx = maskCoordinate(x + i, m.scaleX);
            const bool inside = mx >= m.bounds.left && mx <= m.bounds.right;
            v[i] = inside ? unitInterval(maskValue(m, row, mx)) : 0.0f;
        }
        return;
    }
    const std::int64_t first = std::max<std::int64_t>(x, m.bounds.left);
    const std::int64_t last = std::min<std::int64_t>(x + count - 1, m.bounds.right);
    if (first > last) {
        std::fill(v, v + count, 0.0f);
        return;
    }
    std::fill(v, v + (first - x), 0.0f);
    std::fill(v + (last - x + 1), v + count, 0.0f);
    const int sample = m.bitDepth / 8;
    const char* start =
        row + static_cast<std::ptrdiff_t>(first - m.bounds.left) * m.channels * sample;
    float* out = v + (first - x);
    const std::int64_t n = last - first + 1;
    switch (m.bitDepth) {
    case 8:
        return maskSpan<std::uint8_t>(start, m.channels, n, kChannel8ToWorking, out);
    case 16:
        return maskSpan<std::uint16_t>(start, m.channels, n, kFullRange16ToWorking, out);
    default:
        return maskSpan<float>(start, m.channels, n, 1.0f, out);
    }
}

// The bytes of an 8-bit mask on the render's own grid at the pixels x .. x + count - 1 of row y:
// 0 outside its bounds, as maskValues takes it.
void maskBytes(const MaskImage& m, std::int64_t x, std::int64_t y, std::ptrdiff_t count,
               std::uint8_t* v) {
    std::fill(v, v + count, std::uint8_t{0});
    const std::int64_t first = std::max<std::int64_t>(x, m.bounds.left);
    const std::int64_t last = std::min<std::int64_t>(x + count - 1, m.bounds.right);
    if (y < m.bounds.top || y > m.bounds.bottom || first > last) return;
    const std::uint8_t* row = static_cast<const std::uint8_t*>(m.data) +
                              static_cast<std::ptrdiff_t>(y - m.bounds.top) * m.rowBytes +
                              static_cast<std::ptrdiff_t>(first - m.bounds.left) * m.channels +
                              (m.channels - 1);
    if (m.channels == 1) {
        std::memcpy(v + (first - x), row, static_cast<std::size_t>(last - first + 1));
        return;
    }
    for (std::int64_t i = 0; i <= last - first; ++i) v[first - x + i] = row[i * m.channels];
}

// weight[i] = mix x mask for the pixels x .. x + count - 1 of row y. Returns what they have in
// common: 0 where none is above 0, 1 where every one is 1 or more, else -1.
float maskWeights(const Composite& c, std::int64_t x, std::int64_t y, std::ptrdiff_t count,
                  float* weight) {
    const float mix = unitInterval(c.mix);
    if (!c.mask) {
        std::fill(weight, weight + count, mix);
        return mix == 0.0f || mix == 1.0f ? mix : -1.0f;
    }
    maskValues(*c.mask, x, y, count, weight);
    // 1 - v where inverted as 1 + -1 x v, v otherwise as 0 + 1 x v: the same floats, and one loop
    // the compiler turns into vectors. Its counts are of a chunk's pixels at most, in 32 bits so
    // that the vectors count in their lanes.
    const float offset = c.invertMask ? 1.0f : 0.0f;
    const float sign = c.invertMask ? -1.0f : 1.0f;
    std::int32_t above = 0;
    std::int32_t full = 0;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const float w = mix * (offset + sign * weight[i]);
        weight[i] = w;
        above += w > 0.0f;
        full += w >= 1.0f;
    }
    return above == 0 ? 0.0f : full == count ? 1.0f : -1.0f;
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
    const KeptTest& kept;
    bool stream;                 // the band is written with streaming stores where aligned for them
    const PairTable* pairs;      // RGBA bytes looked up there where it is set
    const FactorTable* factors;  // RGBA bytes scaled by its factors where it is set
};

// Buffers of one chunk: the stored pixels as working floats, what the effect sees and what it
// makes of it, whether each pixel was divided (all ones where it was), and the weights. Whole
// vectors of the widest lanes long.
struct Chunk {
    RgbaPixelFloat source[kChunk];
    RgbaPixelFloat straight[kChunk];
    RgbaPixelFloat effect[kChunk];
    float divided[kChunk];
    float weight[kChunk];
    std::uint8_t rows[kChunk];  // the mask's bytes, where a pair table's rows are picked by them
};

// The chunk of n pixels: s the stored pixels as working floats (whole vectors of them),
// c.weight their weights (blended: not all 1), out where they go, rounded once by the format's
// rule. RGBA floats filling whole vectors are put together where they go.
template <class Channel, int Count>
void compositeChunk(const ChunkJob& job, Chunk& c, const RgbaPixelFloat* s,
                    working_rows::Pixel<Channel, Count>* out, std::ptrdiff_t n, bool blended) {
    const std::ptrdiff_t vectors = wholeVectors(n);
    const bool direct =
        std::is_same<Channel, working_rows::ChannelFloat>::value && Count == 4 && n == vectors;
    RgbaPixelFloat* to = direct ? reinterpret_cast<RgbaPixelFloat*>(out) : c.effect;
    const bool stream = direct && job.stream && reinterpret_cast<std::uintptr_t>(out) % 32 == 0;
    const Recombination way = {job.premultiplied, blended, stream};
    const CompositeInOnePass onePass = job.core.compositeInOnePass;
    if (!onePass || !onePass(s, c.weight, to, vectors, way, job.values)) {
        const RgbaPixelFloat* seen = s;
        if (job.premultiplied) {
            unpremultiplyVectors(s, c.straight, c.divided, vectors);
            seen = c.straight;
        }
        const Bounds row = {0, 0, static_cast<std::int32_t>(n - 1), 0};
        job.core.render(row, workingView(seen, n), workingView(c.effect, n), job.values);
        recombineVectors(s, c.straight, c.divided, c.effect, c.weight, to, vectors, way);
    }
    if (!direct) leaveChunk(c.effect, out, n);
}

// The n pixels of row y from x on, a chunk at most: its weights, then the input where no weight is
// above 0, the effect's own render where every one is 1 on straight colour, else the chunk's
// float work.
template <class P>
void renderChunk(const ChunkJob& job, Chunk& chunk, const P* in, P* out, std::int32_t x,
                 std::int32_t y, std::ptrdiff_t n, const ImageView& input,
                 const ImageView& output) {
    const float common = maskWeights(job.composite, x, y, n, chunk.weight);
    if (common == 0.0f) {
        std::memmove(out, in, static_cast<std::size_t>(n) * sizeof(P));
        return;
    }
    if (common == 1.0f && !job.premultiplied) {
        const Bounds span = {x, y, static_cast<std::int32_t>(x + n - 1), y};
        job.core.render(span, input, output, job.values);
        return;
    }
    if constexpr (std::is_same<P, Rgba8>::value || std::is_same<P, Rgba16>::value) {
        if (job.factors) {
            scaleByFactors(*job.factors, in->c, common == 1.0f ? nullptr : chunk.weight, out->c, n,
                           job.stream);
            return;
        }
    }
    // RGBA floats are read where they are when they fill whole vectors.
    const RgbaPixelFloat* s = chunk.source;
    if (std::is_same<P, working_rows::Pixel<working_rows::ChannelFloat, 4>>::value &&
        n == wholeVectors(n)) {
        s = reinterpret_cast<const RgbaPixelFloat*>(in);
    } else {
        enterChunk(in, chunk.source, n);
    }
    compositeChunk(job, chunk, s, out, n, common != 1.0f);
}

// Asks the caches for the pixels of the chunk after this one while this one is worked, so that
// memory streams on through the chunk's passes over its buffers, which the hardware's own
// prefetching does not see through: the rest of the row from next, else the start of nextRow
// (where there is one), rows width pixels long. A prefetch never faults.
template <class P>
void prefetchNext(const P* next, std::int64_t rest, const P* nextRow, std::int64_t width) {
    if (rest <= 0) {
        next = nextRow;
        rest = nextRow ? width : 0;
    }
    const std::size_t bytes = static_cast<std::size_t>(rest < kChunk ? rest : kChunk) * sizeof(P);
    const char* p = reinterpret_cast<const char*>(next);
    for (std::size_t k = 0; k < bytes; k += 64) _mm_prefetch(p + k, _MM_HINT_T0);
}

// Every row of rect in the alpha-last or alpha-less format of Count channels: the pixels the effect
// keeps copied as far as they go, then a chunk of float work, and so on.
template <class Channel, int Count>
void compositeRows(const ChunkJob& job, Bounds rect, const ImageView& input,
                   const ImageView& output) {
    using P = working_rows::Pixel<Channel, Count>;
    const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left + 1;
    if (width <= 0) return;
    // Set once, so that what the vector passes read beyond a chunk's pixels is some float.
    Chunk chunk{};
    for (std::int64_t y = rect.top; y <= rect.bottom; ++y) {
        const std::int32_t row = static_cast<std::int32_t>(y);
        const P* in = pixelAt<const P>(input, rect.left, row);
        P* out = pixelAt<P>(output, rect.left, row);
        const P* nextRow = y < rect.bottom ? pixelAt<const P>(input, rect.left, row + 1) : nullptr;
        for (std::int64_t x = 0; x < width;) {
            x += copyKept(job.kept, in + x, out + x, width - x, sizeof(P), job.stream);
            if (x == width) break;
            const std::ptrdiff_t n =
                static_cast<std::ptrdiff_t>(width - x < kChunk ? width - x : kChunk);
            prefetchNext(in + x + n, width - x - n, nextRow, width);
            if (std::is_same<P, Rgba8>::value && job.pairs) {
                const MaskImage* mask = job.composite.mask;
                if (mask) maskBytes(*mask, rect.left + x, y, n, chunk.rows);
                lookUpPairs(*job.pairs, in + x, mask ? chunk.rows : nullptr, out + x, n);
            } else {
                renderChunk(job, chunk, in + x, out + x, static_cast<std::int32_t>(rect.left + x),
                            row, n, input, output);
            }
            x += n;
        }
    }
    // Streaming stores are ordered with the band's end, so that the pixels are in memory before
    // the band is reported done.
    if (job.stream) _mm_sfence();
}

// A table the composite cannot have (no memory for it) is none: the pixels are worked, and nothing
// is thrown out of a render.
template <class Get>
auto tableOrNone(Get get) noexcept -> decltype(get()) {
    try {
        return get();
    } catch (...) {
        return nullptr;
    }
}

std::int64_t pixelCount(Bounds rect) {
    return (static_cast<std::int64_t>(rect.right) - rect.left + 1) *
           (static_cast<std::int64_t>(rect.bottom) - rect.top + 1);
}

// RGBA bytes whose results a pair table holds: looked up where one is kept for these settings or
// rect is large enough to build it, else worked. The table is worked on the pixels and mask
// pairTable makes for it.
void lookUpRows(const ChunkJob& job, Bounds rect, const ImageView& input, const ImageView& output) {
    const auto work = [&job](const ImageView& in, const ImageView& out, const Composite& worked) {
        const KeptTest kept = keptTest(job.core, job.values, worked, in.format);
        const ChunkJob building = {job.core, job.values, worked,  job.premultiplied,
                                   kept,     false,      nullptr, nullptr};
        compositeRows<working_rows::Channel8, 4>(building, {0, 0, 255, 255}, in, out);
    };
    const std::shared_ptr<const PairTable> table = tableOrNone([&] {
        return pairTable(job.core, job.values, job.composite,
                         pixelCount(rect) >= kPairTableBuildPixels, work);
    });
    ChunkJob looked = job;
    looked.pairs = table.get();
    compositeRows<working_rows::Channel8, 4>(looked, rect, input, output);
}

// RGBA pixels scaled by the factors of their largest channels where a table of them is kept for
// these settings or rect is large enough to measure it, else worked.
template <class Channel>
void scaleRows(const ChunkJob& job, Bounds rect, const ImageView& input, const ImageView& output) {
    const std::shared_ptr<const FactorTable> table = tableOrNone([&] {
        return factorTable(job.core, job.values, job.composite, input.format.bitDepth,
                           pixelCount(rect) >= kPairTableBuildPixels);
    });
    ChunkJob scaled = job;
    scaled.factors = table.get();
    compositeRows<Channel, 4>(scaled, rect, input, output);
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
    // Pixels without alpha are opaque: only the mask and the mix apply to them.
    const KeptTest kept = keptTest(core, values, composite, f);
    const ChunkJob job = {core,      values,
                          composite, composite.premultiplied && alpha,
                          kept,      streamsBand(rect, output.rowBytes),
                          nullptr,   nullptr};
    using namespace working_rows;
    switch (f.bitDepth) {
    case 8:
        if (pairRowsFor(core, values, composite, f) != PairRows::None) {
            return lookUpRows(job, rect, input, output);
        }
        if (factorsServe(core, values, composite, f) && roundsToNearest()) {
            return scaleRows<Channel8>(job, rect, input, output);
        }
        return alpha ? compositeRows<Channel8, 4>(job, rect, input, output)
                     : compositeRows<Channel8, 3>(job, rect, input, output);
    case 16:
        if (factorsServe(core, values, composite, f) && roundsToNearest()) {
            return scaleRows<FullRange16>(job, rect, input, output);
        }
        return alpha ? compositeRows<FullRange16, 4>(job, rect, input, output)
                     : compositeRows<FullRange16, 3>(job, rect, input, output);
    default:
        return alpha ? compositeRows<ChannelFloat, 4>(job, rect, input, output)
                     : compositeRows<ChannelFloat, 3>(job, rect, input, output);
    }
}

}  // namespace zqf
