// copyKept's loop for any block type B (Sse2Blocks below, Avx2Blocks in AlphaCompositeAvx2.cpp):
// whole blocks of B::kBytes copied while no pixel in them fails the test. A block holds whole
// pixels of every format the test is made for (4, 8 and 16 bytes), and B's operations work on
// each 16 bytes of a block alone.
#pragma once

#include "KeptPixels.h"

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace zqf {
namespace kept_blocks {

// Each test answers a block with its bytes that tell a pixel not kept nonzero, the others 0.

// 8-bit pixels, red first: each colour byte minus its pixel's alpha byte, saturated at 0, is 0
// where it is no greater.
template <class B>
struct Premultiplied8 {
    typename B::V operator()(typename B::V v) const {
        typename B::V a = B::shiftRight32(v, 24);
        a = B::either(a, B::shiftLeft32(a, 8));
        a = B::either(a, B::shiftLeft32(a, 16));
        return B::subtractSaturated8(v, a);
    }
};

// 16-bit pixels: the same in 16-bit lanes.
template <class B>
struct Premultiplied16 {
    typename B::V operator()(typename B::V v) const {
        return B::subtractSaturated16(v, B::alpha16(v));
    }
};

// Float pixels: every channel within its low and high and not -0 (whose bits alone are the sign
// bit's); a premultiplied pixel's colour channels have its alpha for their high. NaN is never
// within.
template <class B>
struct WithinFloat {
    typename B::F low;
    typename B::F high;
    bool premultiplied;

    typename B::V operator()(typename B::V v) const {
        const typename B::F p = B::floats(v);
        const typename B::F top = premultiplied ? B::colourAndAlpha(B::alphaFloat(p), high) : high;
        const typename B::V within = B::ints(B::within(p, low, top));
        const typename B::V negativeZero =
            B::equal32(v, B::splat32(std::numeric_limits<std::int32_t>::min()));
        return B::either(negativeZero, B::inverted(within));
    }
};

template <class B>
struct Every {
    typename B::V operator()(typename B::V) const { return B::zero(); }
};

// Two blocks at a time take one branch.
template <class B, bool Stream, class NotKept>
std::size_t copyBlocks(const char* in, char* out, std::size_t bytes, const NotKept& notKept) {
    const std::size_t size = B::kBytes;
    const std::size_t end = bytes / size * size;
    std::size_t i = 0;
    for (; i + 2 * size <= end; i += 2 * size) {
        const typename B::V v = B::load(in + i);
        const typename B::V w = B::load(in + i + size);
        if (!B::allZero(B::either(notKept(v), notKept(w)))) break;
        B::template put<Stream>(out + i, v);
        B::template put<Stream>(out + i + size, w);
    }
    for (; i < end; i += size) {
        const typename B::V v = B::load(in + i);
        if (!B::allZero(notKept(v))) break;
        B::template put<Stream>(out + i, v);
    }
    return i;
}

template <class B, class NotKept>
std::size_t copyBlocks(const char* in, char* out, std::size_t bytes, const NotKept& notKept,
                       bool stream) {
    return stream && reinterpret_cast<std::uintptr_t>(out) % B::kBytes == 0
               ? copyBlocks<B, true>(in, out, bytes, notKept)
               : copyBlocks<B, false>(in, out, bytes, notKept);
}

// The bytes copied from the start of in, whole blocks of the pixels test keeps.
template <class B>
std::size_t copyKeptBlocks(const KeptTest& test, const char* in, char* out, std::size_t bytes,
                           bool stream) {
    switch (test.kind) {
    case KeptTest::None:
        return 0;
    case KeptTest::All:
        return copyBlocks<B>(in, out, bytes, Every<B>(), stream);
    case KeptTest::Premultiplied8:
        return copyBlocks<B>(in, out, bytes, Premultiplied8<B>(), stream);
    case KeptTest::Premultiplied16:
        return copyBlocks<B>(in, out, bytes, Premultiplied16<B>(), stream);
    case KeptTest::PremultipliedFloat:
    case KeptTest::StraightFloat:
        break;
    }
    const WithinFloat<B> within = {B::pixelFloats(test.low), B::pixelFloats(test.high),
                                   test.kind == KeptTest::PremultipliedFloat};
    return copyBlocks<B>(in, out, bytes, within, stream);
}

// SSE2's 16-byte blocks.
struct Sse2Blocks {
    using V = __m128i;
    using F = __m128;
    static const std::size_t kBytes = 16;

    static V load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    template <bool Stream>
    static void put(char* p, V v) {
        if (Stream) {
            _mm_stream_si128(reinterpret_cast<V*>(p), v);
        } else {
            _mm_storeu_si128(reinterpret_cast<V*>(p), v);
        }
    }
    static V zero() { return _mm_setzero_si128(); }
    static bool allZero(V v) { return _mm_movemask_epi8(_mm_cmpeq_epi8(v, zero())) == 0xffff; }
    static V either(V a, V b) { return _mm_or_si128(a, b); }
    static V inverted(V v) { return _mm_xor_si128(v, _mm_set1_epi32(-1)); }
    static V shiftRight32(V v, int n) { return _mm_srli_epi32(v, n); }
    static V shiftLeft32(V v, int n) { return _mm_slli_epi32(v, n); }
    static V subtractSaturated8(V a, V b) { return _mm_subs_epu8(a, b); }
    static V subtractSaturated16(V a, V b) { return _mm_subs_epu16(a, b); }
    // Each 16-bit pixel's alpha in all four of its lanes.
    static V alpha16(V v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xff), 0xff); }
    static V splat32(std::int32_t x) { return _mm_set1_epi32(x); }
    static V equal32(V a, V b) { return _mm_cmpeq_epi32(a, b); }

    static F floats(V v) { return _mm_castsi128_ps(v); }
    static V ints(F f) { return _mm_castps_si128(f); }
    // A pixel's four floats, red to alpha, in each pixel of a block.
    static F pixelFloats(const float* p) { return _mm_loadu_ps(p); }
    static F alphaFloat(F p) { return _mm_shuffle_ps(p, p, 0xff); }
    // The colour lanes of colour, the alpha lane of alpha.
    static F colourAndAlpha(F colour, F alpha) {
        const F colourLanes = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
        return _mm_or_ps(_mm_and_ps(colour, colourLanes), _mm_andnot_ps(colourLanes, alpha));
    }
    static F within(F p, F low, F high) {
        return _mm_and_ps(_mm_cmpge_ps(p, low), _mm_cmple_ps(p, high));
    }
};

}  // namespace kept_blocks
}  // namespace zqf
