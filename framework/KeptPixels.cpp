#include "KeptPixels.h"

#include "PixelConversion.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zqf {

namespace {

const float kLargest = std::numeric_limits<float>::max();

// Four 8-bit pixels, red first: no colour value above the alpha value.
struct Premultiplied8 {
    bool operator()(__m128i v) const {
        const __m128i byte = _mm_set1_epi32(0xff);
        const __m128i a = _mm_srli_epi32(v, 24);
        const __m128i r = _mm_and_si128(v, byte);
        const __m128i g = _mm_and_si128(_mm_srli_epi32(v, 8), byte);
        const __m128i b = _mm_and_si128(_mm_srli_epi32(v, 16), byte);
        const __m128i above = _mm_or_si128(
            _mm_or_si128(_mm_cmpgt_epi32(r, a), _mm_cmpgt_epi32(g, a)), _mm_cmpgt_epi32(b, a));
        return _mm_movemask_epi8(above) == 0;
    }
};

// Two 16-bit pixels: the same, in signed comparisons of values moved down by 32768.
struct Premultiplied16 {
    bool operator()(__m128i v) const {
        const __m128i s = _mm_xor_si128(v, _mm_set1_epi16(static_cast<short>(0x8000)));
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        return _mm_movemask_epi8(_mm_cmpgt_epi16(s, a)) == 0;
    }
};

// One float pixel: every channel within its low and high and not -0 (whose bits alone are the sign
// bit's); a premultiplied pixel's colour channels have its alpha for their high. NaN is never
// within.
struct WithinFloat {
    __m128 low;
    __m128 high;
    bool premultiplied;

    bool operator()(__m128i v) const {
        const __m128 p = _mm_castsi128_ps(v);
        __m128 top = high;
        if (premultiplied) {
            const __m128 colour = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
            top = _mm_or_ps(_mm_and_ps(_mm_shuffle_ps(p, p, 0xff), colour),
                            _mm_andnot_ps(colour, high));
        }
        const __m128 within = _mm_and_ps(_mm_cmpge_ps(p, low), _mm_cmple_ps(p, top));
        const __m128 negativeZero =
            _mm_castsi128_ps(_mm_cmpeq_epi32(v, _mm_set1_epi32(std::numeric_limits<int>::min())));
        return _mm_movemask_ps(_mm_andnot_ps(negativeZero, within)) == 0xf;
    }
};

struct Every {
    bool operator()(__m128i) const { return true; }
};

// Whole blocks of 16 bytes while kept says so; returns the bytes copied.
template <class Kept>
std::size_t copyBlocks(const char* in, char* out, std::size_t bytes, const Kept& kept,
                       bool stream) {
    const std::size_t blocks = bytes / 16;
    std::size_t i = 0;
    if (stream && reinterpret_cast<std::uintptr_t>(out) % 16 == 0) {
        for (; i < blocks; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * i));
            if (!kept(v)) break;
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + 16 * i), v);
        }
    } else {
        for (; i < blocks; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * i));
            if (!kept(v)) break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * i), v);
        }
    }
    return 16 * i;
}

}  // namespace

KeptTest keptTest(const EffectCore& core, const double* values, const Composite& composite,
                  const PixelFormat& format) {
    KeptTest t = {KeptTest::None, {}, {}};
    if (!core.keptRange) return t;
    const KeptRange r = core.keptRange(values);
    const bool alpha = format.order == ChannelOrder::Rgba;
    const bool premultiplied = composite.premultiplied && alpha;
    if (format.bitDepth != 32) {
        // The working value of white: the largest any channel has.
        const float white =
            format.bitDepth == 8 ? workingFromChannel8(255) : workingFromFullRange16(65535);
        // A premultiplied pixel's straight colour reaches 1 where colour equals alpha.
        const float colourTop = premultiplied ? std::max(white, 1.0f) : white;
        const bool colour = r.colorLow <= 0.0f && r.colorHigh >= colourTop;
        const bool alphaKept = !alpha || (r.alphaLow <= 0.0f && r.alphaHigh >= white);
        if (colour && alphaKept) {
            t.kind = !premultiplied         ? KeptTest::All
                     : format.bitDepth == 8 ? KeptTest::Premultiplied8
                                            : KeptTest::Premultiplied16;
        }
        return t;
    }
    if (!alpha) return t;
    const float alphaLow = std::max(r.alphaLow, std::numeric_limits<float>::denorm_min());
    const float alphaHigh = std::min(r.alphaHigh, kLargest);
    if (premultiplied) {
        if (!(r.colorLow <= 0.0f && r.colorHigh >= 1.0f)) return t;
        t.kind = KeptTest::PremultipliedFloat;
        std::fill(t.low, t.low + 3, 0.0f);
        std::fill(t.high, t.high + 3, kLargest);
        t.low[3] = alphaLow;
        t.high[3] = alphaHigh;
        return t;
    }
    t.kind = KeptTest::StraightFloat;
    std::fill(t.low, t.low + 3, std::max(r.colorLow, -kLargest));
    std::fill(t.high, t.high + 3, std::min(r.colorHigh, kLargest));
    t.low[3] = std::max(r.alphaLow, -kLargest);
    t.high[3] = alphaHigh;
    return t;
}

std::ptrdiff_t copyKept(const KeptTest& test, const void* in, void* out, std::ptrdiff_t count,
                        std::size_t pixelBytes, bool stream) {
    const char* from = static_cast<const char*>(in);
    char* to = static_cast<char*>(out);
    const std::size_t bytes = static_cast<std::size_t>(count) * pixelBytes;
    std::size_t copied = 0;
    switch (test.kind) {
    case KeptTest::None:
        return 0;
    case KeptTest::All:
        copied = copyBlocks(from, to, bytes, Every(), stream);
        std::memmove(to + copied, from + copied, bytes - copied);
        return count;
    case KeptTest::Premultiplied8:
        copied = copyBlocks(from, to, bytes, Premultiplied8(), stream);
        break;
    case KeptTest::Premultiplied16:
        copied = copyBlocks(from, to, bytes, Premultiplied16(), stream);
        break;
    case KeptTest::PremultipliedFloat:
    case KeptTest::StraightFloat:
        copied = copyBlocks(from, to, bytes,
                            WithinFloat{_mm_loadu_ps(test.low), _mm_loadu_ps(test.high),
                                        test.kind == KeptTest::PremultipliedFloat},
                            stream);
        break;
    }
    return static_cast<std::ptrdiff_t>(copied / pixelBytes);
}

}  // namespace zqf
