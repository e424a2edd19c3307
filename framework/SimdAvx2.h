// Eight single-precision lanes in AVX2, for the processors that have it. Only a translation unit
// built for AVX2 includes this header, and it instantiates the kernels' lane templates with
// Avx2Lanes alone, so no function compiled for AVX2 can be chosen for the baseline path.
//
// Which pixel a lane holds differs by depth (32 bits: two pixels per register, gathered within
// each 128-bit half, lanes 0 2 4 6 | 1 3 5 7); every operation is lane by lane and each store
// undoes its load's order, so it never shows.
#pragma once

#ifndef __AVX2__
#error "SimdAvx2.h belongs to translation units built for AVX2"
#endif

#include "PixelTypes.h"

#include <immintrin.h>

#include <cstdint>

namespace zqf {

struct Avx2Lanes {
    using F = __m256;
    using I = __m256i;
    static const int kWidth = 8;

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
    static F either(F m, F n) { return _mm256_or_ps(m, n); }
    static F equal(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_EQ_OQ); }
    static F sub(F a, F b) { return _mm256_sub_ps(a, b); }

    // mask ? a : b; a mask lane is all ones or all zeros, so its sign bit decides.
    static F select(F mask, F a, F b) { return _mm256_blendv_ps(b, a, mask); }

    // Eight consecutive floats, for per-lane values a kernel keeps between passes over a row.
    static F loadLanes(const float* p) { return _mm256_loadu_ps(p); }
    static void storeLanes(float* p, F v) { _mm256_storeu_ps(p, v); }

    // Per-pixel values of eight consecutive pixels in the lanes load() gives those pixels (0 2 4 6
    // | 1 3 5 7).
    static F inPixelOrder(F v) {
        return _mm256_permutevar8x32_ps(v, _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
    }
    // And back: the lanes' values as per-pixel values of consecutive pixels.
    static F fromPixelOrder(F v) {
        return _mm256_permutevar8x32_ps(v, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
    }

    // Eight pixels into one vector per channel, each lane the channel's raw value as a float.
    static void load(const ArgbPixelFloat* p, F& a, F& r, F& g, F& b) {
        const float* f = reinterpret_cast<const float*>(p);
        a = _mm256_loadu_ps(f);
        r = _mm256_loadu_ps(f + 8);
        g = _mm256_loadu_ps(f + 16);
        b = _mm256_loadu_ps(f + 24);
        transpose(a, r, g, b);
    }

    // An 8-bit pixel is one 32-bit word, alpha in its low byte. A byte shuffle takes each channel
    // out to its own 32-bit lane, each lane holding its own pixel's channel as an integer;
    // shuffles run on a port the arithmetic leaves free.
    static void loadInts(const ArgbPixel8* p, I& a, I& r, I& g, I& b) {
        const __m256i words = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        a = _mm256_shuffle_epi8(words, byteToLane(0));
        r = _mm256_shuffle_epi8(words, byteToLane(1));
        g = _mm256_shuffle_epi8(words, byteToLane(2));
        b = _mm256_shuffle_epi8(words, byteToLane(3));
    }

    // A 16-bit pixel is one 64-bit word; each 128-bit half of `first` holds two of pixels 0 to 3
    // and the same half of `second` two of pixels 4 to 7. Interleaving words three times is a
    // transpose that ends with one channel per register, each lane holding its pixel's channel,
    // pixels 0 1 4 5 | 2 3 6 7. Unpacks run on a port the arithmetic leaves free.
    static void loadInts(const ArgbPixel16* p, I& a, I& r, I& g, I& b) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 4));
        // Words of pixels 0 and 4 alternating, then those of 1 and 5: a0 a4 r0 r4 ...
        const __m256i low = _mm256_unpacklo_epi16(first, second);
        const __m256i high = _mm256_unpackhi_epi16(first, second);
        // a0 a1 a4 a5 r0 r1 r4 r5, and the same for green and blue.
        const __m256i alphaRed = _mm256_unpacklo_epi16(low, high);
        const __m256i greenBlue = _mm256_unpackhi_epi16(low, high);
        const __m256i zero = _mm256_setzero_si256();
        a = _mm256_unpacklo_epi16(alphaRed, zero);
        r = _mm256_unpackhi_epi16(alphaRed, zero);
        g = _mm256_unpacklo_epi16(greenBlue, zero);
        b = _mm256_unpackhi_epi16(greenBlue, zero);
    }

    // Integer lanes to floats, exactly (every channel value fits a float's mantissa), and back
    // with the fraction cut off.
    static F toFloat(I v) { return _mm256_cvtepi32_ps(v); }
    static I truncate(F v) { return _mm256_cvttps_epi32(v); }
    static I nearest(F v) { return _mm256_cvtps_epi32(v); }

    static F lookUp(const float* table, I index) { return _mm256_i32gather_ps(table, index, 4); }
    // A table of channel values, each lane its index's entry: the gather reads 32 bits from each
    // entry onwards, so the table holds one entry more than the largest index, and the mask keeps
    // the entry's own 16 bits.
    static I lookUpChannels(const std::uint16_t* table, I index) {
        const __m256i words = _mm256_i32gather_epi32(reinterpret_cast<const int*>(table), index, 2);
        return _mm256_and_si256(words, _mm256_set1_epi32(0xFFFF));
    }
    static int above(I v, int limit) {
        return _mm256_movemask_ps(
            _mm256_castsi256_ps(_mm256_cmpgt_epi32(v, _mm256_set1_epi32(limit))));
    }

    // v as a channel of the pixel's depth: 0 when v <= 0 or NaN, full scale when v >= full scale,
    // the fraction cut off. The integer stores pack with saturation to unsigned channels, which
    // turns every negative lane into 0, the INT_MIN that truncating NaN gives included; so only
    // the upper limit is applied here, with NaN kept (vminps answers its second operand unless
    // the first is less).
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

    static I atMost(I v, int full) { return _mm256_min_epi32(v, _mm256_set1_epi32(full)); }
    static I largerInts(I a, I b) { return _mm256_max_epi32(a, b); }

    // Eight pixels back from one vector per channel: floats as they are, integer lanes each within
    // the channel's range. With stream, p is 32-byte aligned and the pixels go past the caches.
    static void store(ArgbPixelFloat* p, F a, F r, F g, F b, bool stream) {
        transpose(a, r, g, b);
        float* f = reinterpret_cast<float*>(p);
        put(f, a, stream);
        put(f + 8, r, stream);
        put(f + 16, g, stream);
        put(f + 24, b, stream);
    }

    // Packing gives each half's four pixels channel by channel (a0 a1 a2 a3 r0 ... b3), and one
    // byte shuffle puts them back pixel by pixel.
    static void storeInts(ArgbPixel8* p, I a, I r, I g, I b, bool stream) {
        const __m256i alphaRed = _mm256_packs_epi32(a, r);
        const __m256i greenBlue = _mm256_packs_epi32(g, b);
        const __m256i planar = _mm256_packus_epi16(alphaRed, greenBlue);
        const __m256i order =
            _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1,
                             5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
        put(p, _mm256_shuffle_epi8(planar, order), stream);
    }

    // The load's transpose backwards: packing to unsigned words gives a0 a1 a4 a5 r0 r1 r4 r5 and
    // the same for green and blue, and two rounds of interleaving give the pixels back.
    static void storeInts(ArgbPixel16* p, I a, I r, I g, I b, bool stream) {
        const __m256i alphaRed = _mm256_packus_epi32(a, r);
        const __m256i greenBlue = _mm256_packus_epi32(g, b);
        const __m256i alphaGreen = _mm256_unpacklo_epi16(alphaRed, greenBlue);
        const __m256i redBlue = _mm256_unpackhi_epi16(alphaRed, greenBlue);
        put(p, _mm256_unpacklo_epi16(alphaGreen, redBlue), stream);
        put(p + 4, _mm256_unpackhi_epi16(alphaGreen, redBlue), stream);
    }

    // An alpha-last pixel holds the same channels in another order. The loads and stores take
    // channels by their place in memory, so only the names change places.
    static void loadInts(const RgbaPixel8* p, I& a, I& r, I& g, I& b) {
        loadInts(reinterpret_cast<const ArgbPixel8*>(p), r, g, b, a);
    }
    static void loadInts(const RgbaPixel16* p, I& a, I& r, I& g, I& b) {
        loadInts(reinterpret_cast<const ArgbPixel16*>(p), r, g, b, a);
    }
    static void storeInts(RgbaPixel8* p, I a, I r, I g, I b, bool stream) {
        storeInts(reinterpret_cast<ArgbPixel8*>(p), r, g, b, a, stream);
    }
    static void storeInts(RgbaPixel16* p, I a, I r, I g, I b, bool stream) {
        storeInts(reinterpret_cast<ArgbPixel16*>(p), r, g, b, a, stream);
    }

private:
    // A streaming store goes past the caches to memory, for output too large to stay in them; it
    // needs a 32-byte aligned address, which the caller sees to.
    static void put(float* p, F v, bool stream) {
        if (stream) {
            _mm256_stream_ps(p, v);
        } else {
            _mm256_storeu_ps(p, v);
        }
    }

    template <class Pixel>
    static void put(Pixel* p, __m256i v, bool stream) {
        __m256i* q = reinterpret_cast<__m256i*>(p);
        if (stream) {
            _mm256_stream_si256(q, v);
        } else {
            _mm256_storeu_si256(q, v);
        }
    }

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

    // The shuffle that moves byte `channel` of every 32-bit word to the word's low byte and clears
    // the rest (an index with its top bit set writes zero).
    static __m256i byteToLane(char channel) {
        const char z = -1;
        return _mm256_setr_epi8(channel, z, z, z, channel + 4, z, z, z, channel + 8, z, z, z,
                                channel + 12, z, z, z, channel, z, z, z, channel + 4, z, z, z,
                                channel + 8, z, z, z, channel + 12, z, z, z);
    }
};

#ifdef __FMA__
// Four double-precision lanes in AVX2 with FMA, for translation units built for both; the same
// operations as Sse2Doubles, except that mulAdd is one fused operation, rounded once.
struct Avx2FmaDoubles {
    using D = __m256d;
    using M = __m256d;
    static const int kWidth = 4;

    static D splat(double v) { return _mm256_set1_pd(v); }
    static D load(const double* p) { return _mm256_loadu_pd(p); }
    static void store(double* p, D v) { _mm256_storeu_pd(p, v); }

    static D widen(const float* p) { return _mm256_cvtps_pd(_mm_loadu_ps(p)); }

    // The same lanes in single precision, and their masks.
    using Floats = __m128;
    using FloatMask = __m128;
    static Floats loadFloats(const float* p) { return _mm_loadu_ps(p); }
    static void storeFloats(float* p, Floats v) { _mm_storeu_ps(p, v); }
    // v with a signalling NaN made quiet, as a round trip through double makes it.
    static Floats quieted(Floats v) {
        const __m128 quietBit = _mm_castsi128_ps(_mm_set1_epi32(0x00400000));
        return _mm_or_ps(v, _mm_and_ps(_mm_cmpunord_ps(v, v), quietBit));
    }
    static Floats narrowed(D v) { return _mm256_cvtpd_ps(v); }
    static FloatMask positive(Floats v) { return _mm_cmpgt_ps(v, _mm_setzero_ps()); }
    // True where the two differ or either is NaN.
    static FloatMask unequal(Floats a, Floats b) { return _mm_cmpneq_ps(a, b); }
    static FloatMask both(FloatMask m, FloatMask n) { return _mm_and_ps(m, n); }
    static Floats select(FloatMask mask, Floats a, Floats b) { return _mm_blendv_ps(b, a, mask); }
    static int bits(FloatMask mask) { return _mm_movemask_ps(mask); }

    static D add(D a, D b) { return _mm256_add_pd(a, b); }
    static D sub(D a, D b) { return _mm256_sub_pd(a, b); }
    static D mul(D a, D b) { return _mm256_mul_pd(a, b); }
    static D div(D a, D b) { return _mm256_div_pd(a, b); }
    static D mulAdd(D a, D b, D c) { return _mm256_fmadd_pd(a, b, c); }
    static D larger(D a, D b) { return _mm256_max_pd(a, b); }
    static D smaller(D a, D b) { return _mm256_min_pd(a, b); }
    static D magnitude(D v) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v); }
    static D nearest(D v) {
        return _mm256_round_pd(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    }

    static D greater(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static D less(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static D equal(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
    static D select(D mask, D a, D b) { return _mm256_blendv_pd(b, a, mask); }

    static D exponent(D v) {
        const __m256i shifted = _mm256_srli_epi64(_mm256_castpd_si256(v), 52);
        const __m256i biased = _mm256_or_si256(shifted, _mm256_set1_epi64x(0x4330000000000000LL));
        return _mm256_sub_pd(_mm256_castsi256_pd(biased), _mm256_set1_pd(4503599627371519.0));
    }
    static D mantissa(D v) {
        const __m256i bits =
            _mm256_and_si256(_mm256_castpd_si256(v), _mm256_set1_epi64x(0x000FFFFFFFFFFFFFLL));
        return _mm256_castsi256_pd(_mm256_or_si256(bits, _mm256_set1_epi64x(0x3FF0000000000000LL)));
    }
    static D scaled(D v, D k) {
        const __m256i low =
            _mm256_castpd_si256(_mm256_add_pd(k, _mm256_set1_pd(6755399441055744.0)));
        return _mm256_castsi256_pd(
            _mm256_add_epi64(_mm256_castpd_si256(v), _mm256_slli_epi64(low, 52)));
    }
};
#endif

}  // namespace zqf
