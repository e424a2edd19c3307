// Four single-precision lanes in SSE2, the vector unit every x86-64 processor has: the baseline
// path of the kernels. Each operation rounds exactly as its scalar form does, lane by lane, and
// the pixel loads and stores move four pixels between the worlds' interleaved alpha, red, green,
// blue order and one vector per channel.
#pragma once

#include "HostApi.h"

#include <emmintrin.h>

namespace zqf {

struct Sse2Lanes {
    typedef __m128 F;
    static const int width = 4;

    static F splat(float v) { return _mm_set1_ps(v); }
    static F add(F a, F b) { return _mm_add_ps(a, b); }
    static F mul(F a, F b) { return _mm_mul_ps(a, b); }
    static F div(F a, F b) { return _mm_div_ps(a, b); }

    // maxps and minps answer their second operand unless the first compares greater (less), NaN
    // included: exactly a > b ? a : b and a < b ? a : b.
    static F larger(F a, F b) { return _mm_max_ps(a, b); }
    static F smaller(F a, F b) { return _mm_min_ps(a, b); }

    // Masks of all ones where the comparison holds; a NaN operand makes each of them false.
    static F greater(F a, F b) { return _mm_cmpgt_ps(a, b); }
    static F greaterOrEqual(F a, F b) { return _mm_cmpge_ps(a, b); }
    static F lessOrEqual(F a, F b) { return _mm_cmple_ps(a, b); }
    static F both(F m, F n) { return _mm_and_ps(m, n); }

    // mask ? a : b, every bit of the chosen operand kept.
    static F select(F mask, F a, F b) {
        return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
    }

    // Four consecutive floats, for per-lane values a kernel keeps between passes over a row.
    static F loadLanes(const float* p) { return _mm_loadu_ps(p); }
    static void storeLanes(float* p, F v) { _mm_storeu_ps(p, v); }

    // Four pixels into one vector per channel, each lane the channel's raw value as a float.
    static void load(const PF_PixelFloat* p, F& a, F& r, F& g, F& b) {
        const float* f = reinterpret_cast<const float*>(p);
        a = _mm_loadu_ps(f);
        r = _mm_loadu_ps(f + 4);
        g = _mm_loadu_ps(f + 8);
        b = _mm_loadu_ps(f + 12);
        _MM_TRANSPOSE4_PS(a, r, g, b);
    }

    static void load(const PF_Pixel8* p, F& a, F& r, F& g, F& b) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i low = _mm_unpacklo_epi8(bytes, zero);
        const __m128i high = _mm_unpackhi_epi8(bytes, zero);
        a = _mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero));
        r = _mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero));
        g = _mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero));
        b = _mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero));
        _MM_TRANSPOSE4_PS(a, r, g, b);
    }

    static void load(const PF_Pixel16* p, F& a, F& r, F& g, F& b) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
        a = _mm_cvtepi32_ps(_mm_unpacklo_epi16(first, zero));
        r = _mm_cvtepi32_ps(_mm_unpackhi_epi16(first, zero));
        g = _mm_cvtepi32_ps(_mm_unpacklo_epi16(second, zero));
        b = _mm_cvtepi32_ps(_mm_unpackhi_epi16(second, zero));
        _MM_TRANSPOSE4_PS(a, r, g, b);
    }

    // Four pixels back from one vector per channel. For the integer depths every lane already lies
    // within the channel's range and its fraction is cut off here.
    static void store(PF_PixelFloat* p, F a, F r, F g, F b) {
        _MM_TRANSPOSE4_PS(a, r, g, b);
        float* f = reinterpret_cast<float*>(p);
        _mm_storeu_ps(f, a);
        _mm_storeu_ps(f + 4, r);
        _mm_storeu_ps(f + 8, g);
        _mm_storeu_ps(f + 12, b);
    }

    static void store(PF_Pixel8* p, F a, F r, F g, F b) {
        _MM_TRANSPOSE4_PS(a, r, g, b);
        const __m128i first = _mm_packs_epi32(_mm_cvttps_epi32(a), _mm_cvttps_epi32(r));
        const __m128i second = _mm_packs_epi32(_mm_cvttps_epi32(g), _mm_cvttps_epi32(b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(first, second));
    }

    static void store(PF_Pixel16* p, F a, F r, F g, F b) {
        _MM_TRANSPOSE4_PS(a, r, g, b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), packUnsigned16(a, r));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 2), packUnsigned16(g, b));
    }

private:
    // SSE2 packs only with signed saturation: 0 to 32768 is shifted into the signed 16-bit range
    // and the sign bit flipped back, which is exact for every value of that range.
    static __m128i packUnsigned16(F x, F y) {
        const __m128i bias = _mm_set1_epi32(32768);
        const __m128i packed = _mm_packs_epi32(_mm_sub_epi32(_mm_cvttps_epi32(x), bias),
                                               _mm_sub_epi32(_mm_cvttps_epi32(y), bias));
        return _mm_xor_si128(packed, _mm_set1_epi16(static_cast<short>(0x8000)));
    }
};

}  // namespace zqf
