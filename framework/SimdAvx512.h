// AVX-512 (F, DQ and VL) lanes for the processors that have it: eight double-precision lanes for
// the curve, the same operations as Sse2Doubles and Avx2FmaDoubles with comparisons answering mask
// registers (one bit per lane) instead of vectors of all-ones lanes; and sixteen 32-bit lanes for
// the 8- and 16-bit "Value" table rows. Only a translation unit built for AVX-512 includes this
// header.
#pragma once

#if !defined(__AVX512F__) || !defined(__AVX512DQ__) || !defined(__AVX512VL__)
#error "SimdAvx512.h belongs to translation units built for AVX-512F, DQ and VL"
#endif

#include "PixelTypes.h"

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

// Sixteen single-precision or 32-bit integer lanes, one pixel each, with the operations the
// "Value" table rows of SoftClipTableRows.h, the alpha composite's passes (CompositeLanes.h) and
// the clamp's lanes take, as Avx2Lanes gives them: comparisons answer vectors of all-ones lanes,
// as AVX2's do. Integer pixels load in pixel order; float pixels load transposed, their lanes in
// the order inPixelOrder gives per-pixel values.
struct Avx512Lanes {
    using F = __m512;
    using I = __m512i;
    static const int kWidth = 16;

    static F splat(float v) { return _mm512_set1_ps(v); }
    static F add(F a, F b) { return _mm512_add_ps(a, b); }
    static F sub(F a, F b) { return _mm512_sub_ps(a, b); }
    static F mul(F a, F b) { return _mm512_mul_ps(a, b); }
    static F div(F a, F b) { return _mm512_div_ps(a, b); }
    // vmaxps and vminps answer their second operand unless the first compares greater (less), NaN
    // included: exactly a > b ? a : b and a < b ? a : b.
    static F larger(F a, F b) { return _mm512_max_ps(a, b); }

    // Masks of all ones where the comparison holds; a NaN operand makes each of them false.
    static F greater(F a, F b) { return lanesOf(_mm512_cmp_ps_mask(a, b, _CMP_GT_OS)); }
    static F greaterOrEqual(F a, F b) { return lanesOf(_mm512_cmp_ps_mask(a, b, _CMP_GE_OS)); }
    static F lessOrEqual(F a, F b) { return lanesOf(_mm512_cmp_ps_mask(a, b, _CMP_LE_OS)); }
    static F equal(F a, F b) { return lanesOf(_mm512_cmp_ps_mask(a, b, _CMP_EQ_OQ)); }
    static F both(F m, F n) { return _mm512_and_ps(m, n); }
    static F either(F m, F n) { return _mm512_or_ps(m, n); }
    // mask ? a : b, bit by bit.
    static F select(F mask, F a, F b) {
        return _mm512_castsi512_ps(_mm512_ternarylogic_epi32(
            _mm512_castps_si512(mask), _mm512_castps_si512(a), _mm512_castps_si512(b), 0xCA));
    }
    static F lanesOf(__mmask16 m) { return _mm512_castsi512_ps(_mm512_movm_epi32(m)); }

    // Sixteen consecutive floats, for per-lane values a kernel keeps between passes over a row.
    static F loadLanes(const float* p) { return _mm512_loadu_ps(p); }
    static void storeLanes(float* p, F v) { _mm512_storeu_ps(p, v); }

    // Per-pixel values of sixteen consecutive pixels in the lanes load() gives those pixels (lane
    // 4 L + j holds pixel 4 j + L), and back: the order is its own inverse.
    static F inPixelOrder(F v) { return _mm512_permutexvar_ps(transposedOrder(), v); }
    static F fromPixelOrder(F v) { return _mm512_permutexvar_ps(transposedOrder(), v); }

    // Sixteen float pixels into one vector per channel, each lane the channel's raw value.
    static void load(const ArgbPixelFloat* p, F& a, F& r, F& g, F& b) {
        const float* f = reinterpret_cast<const float*>(p);
        a = _mm512_loadu_ps(f);
        r = _mm512_loadu_ps(f + 16);
        g = _mm512_loadu_ps(f + 32);
        b = _mm512_loadu_ps(f + 48);
        transpose(a, r, g, b);
    }
    // And back. With stream, p is 64-byte aligned and the pixels go past the caches.
    static void store(ArgbPixelFloat* p, F a, F r, F g, F b, bool stream) {
        transpose(a, r, g, b);
        float* f = reinterpret_cast<float*>(p);
        put(f, a, stream);
        put(f + 16, r, stream);
        put(f + 32, g, stream);
        put(f + 48, b, stream);
    }
    // vminps answers its second operand unless the first is less, NaN included.
    static F smaller(F a, F b) { return _mm512_min_ps(a, b); }

    // Integer lanes to floats, exactly (every channel value fits a float's mantissa), and back
    // with the fraction cut off.
    static F toFloat(I v) { return _mm512_cvtepi32_ps(v); }
    static I truncate(F v) { return _mm512_cvttps_epi32(v); }

    // Each lane's entry of a table of floats.
    static F lookUp(const float* table, I index) { return _mm512_i32gather_ps(index, table, 4); }

    static I largerInts(I a, I b) { return _mm512_max_epi32(a, b); }
    static I atMost(I v, int full) { return _mm512_min_epi32(v, _mm512_set1_epi32(full)); }
    static int above(I v, int limit) {
        return _mm512_cmpgt_epi32_mask(v, _mm512_set1_epi32(limit));
    }

    // v as a channel of the pixel's depth, the fraction cut off: here only the upper limit, with
    // NaN kept; the integer stores turn every negative lane into 0, the INT_MIN that truncating
    // NaN gives included.
    static I channelInts(F v, const ArgbPixel8*) {
        return truncate(smaller(splat(kMaxChannel8), v));
    }
    static I channelInts(F v, const ArgbPixel16*) {
        return truncate(smaller(splat(kMaxChannel16), v));
    }
    static I channelInts(F v, const RgbaPixel8*) {
        return truncate(smaller(splat(kMaxChannel8), v));
    }
    static I channelInts(F v, const RgbaPixel16*) {
        return truncate(smaller(splat(kFullRange16), v));
    }

    // An 8-bit pixel is one 32-bit word, alpha in its low byte: each channel is a shift and a mask
    // away from its own lane.
    static void loadInts(const ArgbPixel8* p, I& a, I& r, I& g, I& b) {
        const __m512i words = _mm512_loadu_si512(p);
        const __m512i byte = _mm512_set1_epi32(0xFF);
        a = _mm512_and_si512(words, byte);
        r = _mm512_and_si512(_mm512_srli_epi32(words, 8), byte);
        g = _mm512_and_si512(_mm512_srli_epi32(words, 16), byte);
        b = _mm512_srli_epi32(words, 24);
    }

    // A 16-bit pixel is one 64-bit word: alpha and red in its low 32 bits, green and blue in its
    // high. One permute gathers the low halves of sixteen pixels, another the high ones.
    static void loadInts(const ArgbPixel16* p, I& a, I& r, I& g, I& b) {
        const __m512i first = _mm512_loadu_si512(p);
        const __m512i second = _mm512_loadu_si512(p + 8);
        const __m512i alphaRed = _mm512_permutex2var_epi32(first, evenWords(), second);
        const __m512i greenBlue = _mm512_permutex2var_epi32(first, oddWords(), second);
        const __m512i word = _mm512_set1_epi32(0xFFFF);
        a = _mm512_and_si512(alphaRed, word);
        r = _mm512_srli_epi32(alphaRed, 16);
        g = _mm512_and_si512(greenBlue, word);
        b = _mm512_srli_epi32(greenBlue, 16);
    }

    // Sixteen pixels back from one vector per channel, each lane at most full scale (alpha
    // untouched, within range). Negative colour lanes become 0, as saturating packs make them.
    // With stream, p is 64-byte aligned and the pixels go past the caches.
    static void storeInts(ArgbPixel8* p, I a, I r, I g, I b, bool stream) {
        const __m512i zero = _mm512_setzero_si512();
        const __m512i alphaRed =
            _mm512_or_si512(a, _mm512_slli_epi32(_mm512_max_epi32(r, zero), 8));
        const __m512i greenBlue = _mm512_or_si512(_mm512_slli_epi32(_mm512_max_epi32(g, zero), 16),
                                                  _mm512_slli_epi32(_mm512_max_epi32(b, zero), 24));
        put(p, _mm512_or_si512(alphaRed, greenBlue), stream);
    }

    static void storeInts(ArgbPixel16* p, I a, I r, I g, I b, bool stream) {
        const __m512i zero = _mm512_setzero_si512();
        const __m512i alphaRed =
            _mm512_or_si512(a, _mm512_slli_epi32(_mm512_max_epi32(r, zero), 16));
        const __m512i greenBlue = _mm512_or_si512(_mm512_max_epi32(g, zero),
                                                  _mm512_slli_epi32(_mm512_max_epi32(b, zero), 16));
        put(p, _mm512_permutex2var_epi32(alphaRed, firstPixels(), greenBlue), stream);
        put(p + 8, _mm512_permutex2var_epi32(alphaRed, lastPixels(), greenBlue), stream);
    }

    // An alpha-last pixel holds the same channels in another order. The loads and stores take
    // channels by their place in memory, so only the names change places;
    // red takes alpha's place, which the stores take as it comes, so its negative lanes become 0
    // here.
    static void loadInts(const RgbaPixel8* p, I& a, I& r, I& g, I& b) {
        loadInts(reinterpret_cast<const ArgbPixel8*>(p), r, g, b, a);
    }
    static void loadInts(const RgbaPixel16* p, I& a, I& r, I& g, I& b) {
        loadInts(reinterpret_cast<const ArgbPixel16*>(p), r, g, b, a);
    }
    static void storeInts(RgbaPixel8* p, I a, I r, I g, I b, bool stream) {
        storeInts(reinterpret_cast<ArgbPixel8*>(p), _mm512_max_epi32(r, _mm512_setzero_si512()), g,
                  b, a, stream);
    }
    static void storeInts(RgbaPixel16* p, I a, I r, I g, I b, bool stream) {
        storeInts(reinterpret_cast<ArgbPixel16*>(p), _mm512_max_epi32(r, _mm512_setzero_si512()), g,
                  b, a, stream);
    }

    // Indexes into two registers of 16 words each (16 and up name the second): the even words,
    // the odd words, and the two halves of the words of two registers taken in turn.
    static __m512i evenWords() {
        return _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    }
    static __m512i oddWords() {
        return _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
    }
    static __m512i firstPixels() {
        return _mm512_setr_epi32(0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    }
    static __m512i lastPixels() {
        return _mm512_setr_epi32(8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    }

private:
    // A streaming store goes past the caches to memory, for output too large to stay in them.
    template <class Pixel>
    static void put(Pixel* p, __m512i v, bool stream) {
        if (stream) {
            _mm512_stream_si512(reinterpret_cast<__m512i*>(p), v);
        } else {
            _mm512_storeu_si512(p, v);
        }
    }
    static void put(float* p, F v, bool stream) {
        if (stream) {
            _mm512_stream_ps(p, v);
        } else {
            _mm512_storeu_ps(p, v);
        }
    }

    // The 4 x 4 transpose of _MM_TRANSPOSE4_PS in each 128-bit quarter; it is its own inverse.
    static void transpose(F& v0, F& v1, F& v2, F& v3) {
        const F t0 = _mm512_unpacklo_ps(v0, v1);
        const F t1 = _mm512_unpackhi_ps(v0, v1);
        const F t2 = _mm512_unpacklo_ps(v2, v3);
        const F t3 = _mm512_unpackhi_ps(v2, v3);
        v0 = _mm512_shuffle_ps(t0, t2, 0x44);
        v1 = _mm512_shuffle_ps(t0, t2, 0xEE);
        v2 = _mm512_shuffle_ps(t1, t3, 0x44);
        v3 = _mm512_shuffle_ps(t1, t3, 0xEE);
    }
    static __m512i transposedOrder() {
        return _mm512_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    }
};

}  // namespace zqf
