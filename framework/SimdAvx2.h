// Eight single-precision lanes in AVX2, for the processors that have it. Only a translation unit
// built for AVX2 includes this header, and it instantiates the kernels' lane templates with
// Avx2Lanes alone, so no function compiled for AVX2 can be chosen for the baseline path.
//
// Each 256-bit register holds two pixels, one per 128-bit half, and the channels are gathered
// within each half. The lanes of a channel vector are therefore in the order 0 2 4 6 | 1 3 5 7;
// every operation is lane by lane and the store undoes the same order, so it never shows.
#pragma once

#ifndef __AVX2__
#error "SimdAvx2.h belongs to translation units built for AVX2"
#endif

#include "HostApi.h"

#include <immintrin.h>

namespace zqf {

struct Avx2Lanes {
    typedef __m256 F;
    static const int width = 8;

    static F splat(float v) { return _mm256_set1_ps(v); }
    static F add(F a, F b) { return _mm256_add_ps(a, b); }
    static F mul(F a, F b) { return _mm256_mul_ps(a, b); }
    static F div(F a, F b) { return _mm256_div_ps(a, b); }

    // vmaxps and vminps answer their second operand unless the first compares greater (less), NaN
    // included: exactly a > b ? a : b and a < b ? a : b.
    static F larger(F a, F b) { return _mm256_max_ps(a, b); }
    static F smaller(F a, F b) { return _mm256_min_ps(a, b); }

    // Masks of all ones where the comparison holds; a NaN operand makes each of them false.
    static F greater(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GT_OS); }
    static F greaterOrEqual(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GE_OS); }
    static F lessOrEqual(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_LE_OS); }
    static F both(F m, F n) { return _mm256_and_ps(m, n); }

    // mask ? a : b; a mask lane is all ones or all zeros, so its sign bit decides.
    static F select(F mask, F a, F b) { return _mm256_blendv_ps(b, a, mask); }

    // Eight consecutive floats, for per-lane values a kernel keeps between passes over a row.
    static F loadLanes(const float* p) { return _mm256_loadu_ps(p); }
    static void storeLanes(float* p, F v) { _mm256_storeu_ps(p, v); }

    // Eight pixels into one vector per channel, each lane the channel's raw value as a float.
    static void load(const PF_PixelFloat* p, F& a, F& r, F& g, F& b) {
        const float* f = reinterpret_cast<const float*>(p);
        a = _mm256_loadu_ps(f);
        r = _mm256_loadu_ps(f + 8);
        g = _mm256_loadu_ps(f + 16);
        b = _mm256_loadu_ps(f + 24);
        transpose(a, r, g, b);
    }

    static void load(const PF_Pixel8* p, F& a, F& r, F& g, F& b) {
        a = widen8(p);
        r = widen8(p + 2);
        g = widen8(p + 4);
        b = widen8(p + 6);
        transpose(a, r, g, b);
    }

    static void load(const PF_Pixel16* p, F& a, F& r, F& g, F& b) {
        a = widen16(p);
        r = widen16(p + 2);
        g = widen16(p + 4);
        b = widen16(p + 6);
        transpose(a, r, g, b);
    }

    // Eight pixels back from one vector per channel. For the integer depths every lane already
    // lies within the channel's range and its fraction is cut off here.
    static void store(PF_PixelFloat* p, F a, F r, F g, F b) {
        transpose(a, r, g, b);
        float* f = reinterpret_cast<float*>(p);
        _mm256_storeu_ps(f, a);
        _mm256_storeu_ps(f + 8, r);
        _mm256_storeu_ps(f + 16, g);
        _mm256_storeu_ps(f + 24, b);
    }

    static void store(PF_Pixel8* p, F a, F r, F g, F b) {
        transpose(a, r, g, b);
        // Packing works within halves: pixels 0 2 4 6 land in the low half, 1 3 5 7 in the high.
        const __m256i first = _mm256_packs_epi32(_mm256_cvttps_epi32(a), _mm256_cvttps_epi32(r));
        const __m256i second = _mm256_packs_epi32(_mm256_cvttps_epi32(g), _mm256_cvttps_epi32(b));
        const __m256i bytes = _mm256_packus_epi16(first, second);
        const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_permutevar8x32_epi32(bytes, order));
    }

    static void store(PF_Pixel16* p, F a, F r, F g, F b) {
        transpose(a, r, g, b);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), pack16(a, r));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 4), pack16(g, b));
    }

private:
    // The 4 x 4 transpose of _MM_TRANSPOSE4_PS in each 128-bit half; it is its own inverse.
    static void transpose(F& v0, F& v1, F& v2, F& v3) {
        const F t0 = _mm256_unpacklo_ps(v0, v1);
        const F t1 = _mm256_unpackhi_ps(v0, v1);
        const F t2 = _mm256_unpacklo_ps(v2, v3);
        const F t3 = _mm256_unpackhi_ps(v2, v3);
        v0 = _mm256_shuffle_ps(t0, t2, 0x44);
        v1 = _mm256_shuffle_ps(t0, t2, 0xEE);
        v2 = _mm256_shuffle_ps(t1, t3, 0x44);
        v3 = _mm256_shuffle_ps(t1, t3, 0xEE);
    }

    // Two 8-bit pixels, one per half, as floats.
    static F widen8(const PF_Pixel8* p) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(bytes));
    }

    // Two 16-bit pixels, one per half, as floats.
    static F widen16(const PF_Pixel16* p) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(words));
    }

    // Four pixels of 0 to 32768 from two transposed-back vectors (pixels 0 2 | 1 3 after the
    // in-half pack), put back in order.
    static __m256i pack16(F x, F y) {
        const __m256i words = _mm256_packus_epi32(_mm256_cvttps_epi32(x), _mm256_cvttps_epi32(y));
        return _mm256_permute4x64_epi64(words, _MM_SHUFFLE(3, 1, 2, 0));
    }
};

}  // namespace zqf
