// Eight double-precision lanes in AVX-512 (F, DQ and VL), for the processors that have it: the
// same operations as Sse2Doubles and Avx2FmaDoubles, with comparisons answering mask registers
// (one bit per lane) instead of vectors of all-ones lanes. Only a translation unit built for
// AVX-512 includes this header.
#pragma once

#if !defined(__AVX512F__) || !defined(__AVX512DQ__) || !defined(__AVX512VL__)
#error "SimdAvx512.h belongs to translation units built for AVX-512F, DQ and VL"
#endif

#include <immintrin.h>

namespace zqf {

struct Avx512Doubles {
    using D = __m512d;
    using M = __mmask8;
    static const int kWidth = 8;

    static D splat(double v) { return _mm512_set1_pd(v); }
    static D load(const double* p) { return _mm512_loadu_pd(p); }
    static void store(double* p, D v) { _mm512_storeu_pd(p, v); }

    static D widen(const float* p) { return _mm512_cvtps_pd(_mm256_loadu_ps(p)); }

    // The same lanes in single precision, and their masks.
    using Floats = __m256;
    using FloatMask = M;
    static Floats loadFloats(const float* p) { return _mm256_loadu_ps(p); }
    static void storeFloats(float* p, Floats v) { _mm256_storeu_ps(p, v); }
    // v with a signalling NaN made quiet, as a round trip through double makes it.
    static Floats quieted(Floats v) {
        const __m256 quietBit = _mm256_castsi256_ps(_mm256_set1_epi32(0x00400000));
        return _mm256_mask_or_ps(v, _mm256_cmp_ps_mask(v, v, _CMP_UNORD_Q), v, quietBit);
    }
    static Floats narrowed(D v) { return _mm512_cvtpd_ps(v); }
    static M positive(Floats v) { return _mm256_cmp_ps_mask(v, _mm256_setzero_ps(), _CMP_GT_OQ); }
    // True where the two differ or either is NaN.
    static M unequal(Floats a, Floats b) { return _mm256_cmp_ps_mask(a, b, _CMP_NEQ_UQ); }
    static Floats select(M mask, Floats a, Floats b) { return _mm256_mask_blend_ps(mask, b, a); }

    static D add(D a, D b) { return _mm512_add_pd(a, b); }
    static D sub(D a, D b) { return _mm512_sub_pd(a, b); }
    static D mul(D a, D b) { return _mm512_mul_pd(a, b); }
    static D div(D a, D b) { return _mm512_div_pd(a, b); }
    static D mulAdd(D a, D b, D c) { return _mm512_fmadd_pd(a, b, c); }
    static D larger(D a, D b) { return _mm512_max_pd(a, b); }
    static D smaller(D a, D b) { return _mm512_min_pd(a, b); }
    static D magnitude(D v) { return _mm512_abs_pd(v); }
    static D nearest(D v) {
        return _mm512_roundscale_pd(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    }

    // Masks of the lanes where the comparison holds; false where an operand is NaN.
    static M greater(D a, D b) { return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ); }
    static M less(D a, D b) { return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ); }
    static M equal(D a, D b) { return _mm512_cmp_pd_mask(a, b, _CMP_EQ_OQ); }
    static M both(M m, M n) { return static_cast<M>(m & n); }
    static D select(M mask, D a, D b) { return _mm512_mask_blend_pd(mask, b, a); }
    static int bits(M mask) { return mask; }

    // The exponent of a positive normal double, as a double.
    static D exponent(D v) { return _mm512_getexp_pd(v); }
    // A positive double's mantissa as a number in [1, 2).
    static D mantissa(D v) { return _mm512_getmant_pd(v, _MM_MANT_NORM_1_2, _MM_MANT_SIGN_src); }
    // v times 2^k for integer-valued k with v * 2^k normal.
    static D scaled(D v, D k) { return _mm512_scalef_pd(v, k); }
};

}  // namespace zqf
