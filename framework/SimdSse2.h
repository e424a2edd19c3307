// Four single-precision lanes in SSE2, the vector unit every x86-64 processor has: the baseline
// path of the kernels. Each operation rounds exactly as its scalar form does, lane by lane, and
// the pixel loads and stores move four pixels between the worlds' interleaved alpha, red, green,
// blue order and one vector per channel. Which pixel a lane holds may differ by depth; every
// operation is lane by lane and each store undoes its load's order.
#pragma once

#include "PixelTypes.h"

#include <emmintrin.h>

#include <cstdint>

namespace zqf {

struct Sse2Lanes {
    using F = __m128;
    using I = __m128i;
    static const int kWidth = 4;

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
    static F either(F m, F n) { return _mm_or_ps(m, n); }
    static F equal(F a, F b) { return _mm_cmpeq_ps(a, b); }
    static F sub(F a, F b) { return _mm_sub_ps(a, b); }

    // mask ? a : b, every bit of the chosen operand kept.
    static F select(F mask, F a, F b) {
        return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
    }

    // Four consecutive floats, for per-lane values a kernel keeps between passes over a row.
    static F loadLanes(const float* p) { return _mm_loadu_ps(p); }
    static void storeLanes(float* p, F v) { _mm_storeu_ps(p, v); }

    // Per-pixel values of four consecutive pixels in the lanes load() gives those pixels.
    static F inPixelOrder(F v) { return v; }
    // And back: the lanes' values as per-pixel values of consecutive pixels.
    static F fromPixelOrder(F v) { return v; }

    // Four pixels into one vector per channel, each lane the channel's raw value as a float.
    static void load(const ArgbPixelFloat* p, F& a, F& r, F& g, F& b) {
        const float* f = reinterpret_cast<const float*>(p);
        a = _mm_loadu_ps(f);
        r = _mm_loadu_ps(f + 4);
        g = _mm_loadu_ps(f + 8);
        b = _mm_loadu_ps(f + 12);
        _MM_TRANSPOSE4_PS(a, r, g, b);
    }

    // An 8-bit pixel is one 32-bit word, alpha in its low byte: shifts and masks take the
    // channels apart with no shuffle, each lane holding its own pixel's channel as an integer.
    static void loadInts(const ArgbPixel8* p, I& a, I& r, I& g, I& b) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i byte = _mm_set1_epi32(0xFF);
        a = _mm_and_si128(words, byte);
        r = _mm_and_si128(_mm_srli_epi32(words, 8), byte);
        g = _mm_and_si128(_mm_srli_epi32(words, 16), byte);
        b = _mm_srli_epi32(words, 24);
    }

    // A 16-bit pixel is one 64-bit word. The channels of pixels 0 and 1 go to the low halves of
    // the two 64-bit lanes and those of pixels 2 and 3 to the high halves, so lanes hold pixels
    // 0 2 1 3; the store puts them back.
    static void loadInts(const ArgbPixel16* p, I& a, I& r, I& g, I& b) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
        a = channel16<0>(first, second);
        r = channel16<16>(first, second);
        g = channel16<32>(first, second);
        b = channel16<48>(first, second);
    }

    // Integer lanes to floats, exactly (every channel value fits a float's mantissa), and back
    // with the fraction cut off.
    static F toFloat(I v) { return _mm_cvtepi32_ps(v); }
    static I truncate(F v) { return _mm_cvttps_epi32(v); }
    // Rounded to the nearest integer (the kernels run in the default rounding mode).
    static I nearest(F v) { return _mm_cvtps_epi32(v); }

    // table[index] lane by lane, and which lanes (one bit each, lane 0 lowest) exceed limit.
    static F lookUp(const float* table, I index) {
        return _mm_setr_ps(table[_mm_cvtsi128_si32(index)],
                           table[_mm_cvtsi128_si32(_mm_srli_si128(index, 4))],
                           table[_mm_cvtsi128_si32(_mm_srli_si128(index, 8))],
                           table[_mm_cvtsi128_si32(_mm_srli_si128(index, 12))]);
    }
    // A table of channel values, each lane its index's entry.
    static I lookUpChannels(const std::uint16_t* table, I index) {
        return _mm_setr_epi32(table[_mm_cvtsi128_si32(index)],
                              table[_mm_cvtsi128_si32(_mm_srli_si128(index, 4))],
                              table[_mm_cvtsi128_si32(_mm_srli_si128(index, 8))],
                              table[_mm_cvtsi128_si32(_mm_srli_si128(index, 12))]);
    }
    static int above(I v, int limit) {
        return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(v, _mm_set1_epi32(limit))));
    }

    // v as a channel of the pixel's depth: 0 when v <= 0 or NaN (maxps answers 0 unless v > 0),
    // full scale when v >= full scale (minps answers it unless v is less), the fraction cut off.
    static I channelInts(F v, const ArgbPixel8*) { return limitedInts(v, kMaxChannel8); }
    static I channelInts(F v, const ArgbPixel16*) { return limitedInts(v, kMaxChannel16); }
    static I channelInts(F v, const RgbaPixel8*) { return limitedInts(v, kMaxChannel8); }
    static I channelInts(F v, const RgbaPixel16*) { return limitedInts(v, kFullRange16); }

    // The smaller of each lane and `full`, for lanes of 0 to 65535 and full below 65536: one
    // saturating subtraction leaves what lies above full, and taking that away leaves the minimum
    // (the lanes' upper 16 bits are 0 on both sides).
    static I atMost(I v, int full) {
        return _mm_sub_epi16(v, _mm_subs_epu16(v, _mm_set1_epi32(full)));
    }

    // The larger of two integer lanes (SSE2 has no instruction for it).
    static I largerInts(I a, I b) {
        const __m128i greater = _mm_cmpgt_epi32(a, b);
        return _mm_or_si128(_mm_and_si128(greater, a), _mm_andnot_si128(greater, b));
    }

    // Four pixels back from one vector per channel: floats as they are, integer lanes each within
    // the channel's range. With stream, p is 16-byte aligned and the pixels go past the caches.
    static void store(ArgbPixelFloat* p, F a, F r, F g, F b, bool stream) {
        _MM_TRANSPOSE4_PS(a, r, g, b);
        float* f = reinterpret_cast<float*>(p);
        put(f, a, stream);
        put(f + 4, r, stream);
        put(f + 8, g, stream);
        put(f + 12, b, stream);
    }

    static void storeInts(ArgbPixel8* p, I a, I r, I g, I b, bool stream) {
        const __m128i words =
            _mm_or_si128(_mm_or_si128(a, _mm_slli_epi32(r, 8)),
                         _mm_or_si128(_mm_slli_epi32(g, 16), _mm_slli_epi32(b, 24)));
        put(p, words, stream);
    }

    static void storeInts(ArgbPixel16* p, I ai, I ri, I gi, I bi, bool stream) {
        const __m128i low = _mm_set_epi32(0, -1, 0, -1);
        put(p,
            pixels16(_mm_and_si128(ai, low), _mm_and_si128(ri, low), _mm_and_si128(gi, low),
                     _mm_and_si128(bi, low)),
            stream);
        put(p + 2,
            pixels16(_mm_srli_epi64(ai, 32), _mm_srli_epi64(ri, 32), _mm_srli_epi64(gi, 32),
                     _mm_srli_epi64(bi, 32)),
            stream);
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
    static I limitedInts(F v, float full) {
        return truncate(smaller(larger(v, splat(0.0f)), splat(full)));
    }

    // A streaming store goes past the caches to memory, for output too large to stay in them; it
    // needs a 16-byte aligned address, which the caller sees to.
    static void put(float* p, F v, bool stream) {
        if (stream) {
            _mm_stream_ps(p, v);
        } else {
            _mm_storeu_ps(p, v);
        }
    }

    template <class Pixel>
    static void put(Pixel* p, __m128i v, bool stream) {
        __m128i* q = reinterpret_cast<__m128i*>(p);
        if (stream) {
            _mm_stream_si128(q, v);
        } else {
            _mm_storeu_si128(q, v);
        }
    }

    // The 16-bit channel at bit Shift of each pixel: pixels 0 and 1 from `first` into the low
    // 32-bit halves, pixels 2 and 3 from `second` into the high ones.
    template <int Shift>
    static __m128i channel16(__m128i first, __m128i second) {
        const __m128i word = _mm_set_epi32(0, 0xFFFF, 0, 0xFFFF);
        const __m128i low = _mm_and_si128(_mm_srli_epi64(first, Shift), word);
        const __m128i high = _mm_and_si128(_mm_srli_epi64(second, Shift), word);
        return _mm_or_si128(low, _mm_slli_epi64(high, 32));
    }

    // Two pixels from their four channels, each 0 to 32768 in the low half of a 64-bit lane.
    static __m128i pixels16(__m128i a, __m128i r, __m128i g, __m128i b) {
        return _mm_or_si128(_mm_or_si128(a, _mm_slli_epi64(r, 16)),
                            _mm_or_si128(_mm_slli_epi64(g, 32), _mm_slli_epi64(b, 48)));
    }
};

// Two double-precision lanes in SSE2, for the soft clip's curve: the arithmetic it needs, each
// operation rounded as its scalar form is, and the few bit operations that take a double's
// exponent apart and build powers of two. mulAdd rounds twice here, as a * b + c does in C.
struct Sse2Doubles {
    using D = __m128d;
    using M = __m128d;  // a comparison's mask: all ones in the lanes where it holds
    static const int kWidth = 2;

    static D splat(double v) { return _mm_set1_pd(v); }
    static D load(const double* p) { return _mm_loadu_pd(p); }
    static void store(double* p, D v) { _mm_storeu_pd(p, v); }

    // Two floats widened.
    static D widen(const float* p) {
        return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
    }

    // The same two lanes in single precision, in the low half of a vector of floats, and their
    // masks (the high half's lanes are 0, and false).
    using Floats = __m128;
    using FloatMask = __m128;
    static Floats loadFloats(const float* p) {
        return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
    }
    static void storeFloats(float* p, Floats v) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(v));
    }
    // v with a signalling NaN made quiet, as a round trip through double makes it.
    static Floats quieted(Floats v) {
        const __m128 quietBit = _mm_castsi128_ps(_mm_set1_epi32(0x00400000));
        return _mm_or_ps(v, _mm_and_ps(_mm_cmpunord_ps(v, v), quietBit));
    }
    static Floats narrowed(D v) { return _mm_cvtpd_ps(v); }
    static FloatMask positive(Floats v) { return _mm_cmpgt_ps(v, _mm_setzero_ps()); }
    // True where the two differ or either is NaN.
    static FloatMask unequal(Floats a, Floats b) { return _mm_cmpneq_ps(a, b); }
    static FloatMask both(FloatMask m, FloatMask n) { return _mm_and_ps(m, n); }
    static Floats select(FloatMask mask, Floats a, Floats b) {
        return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
    }
    // One bit per lane, lane 0 lowest.
    static int bits(FloatMask mask) { return _mm_movemask_ps(mask) & 3; }

    static D add(D a, D b) { return _mm_add_pd(a, b); }
    static D sub(D a, D b) { return _mm_sub_pd(a, b); }
    static D mul(D a, D b) { return _mm_mul_pd(a, b); }
    static D div(D a, D b) { return _mm_div_pd(a, b); }
    static D mulAdd(D a, D b, D c) { return _mm_add_pd(_mm_mul_pd(a, b), c); }
    static D larger(D a, D b) { return _mm_max_pd(a, b); }
    static D smaller(D a, D b) { return _mm_min_pd(a, b); }
    static D magnitude(D v) { return _mm_andnot_pd(_mm_set1_pd(-0.0), v); }
    // The integer nearest v, ties to even, for |v| below 2^51: adding and taking away 1.5 * 2^52
    // rounds it away (the kernels run in the default rounding mode).
    static D nearest(D v) {
        const D shift = _mm_set1_pd(6755399441055744.0);
        return _mm_sub_pd(_mm_add_pd(v, shift), shift);
    }

    // Masks of all ones where the comparison holds; false where an operand is NaN.
    static D greater(D a, D b) { return _mm_cmpgt_pd(a, b); }
    static D less(D a, D b) { return _mm_cmplt_pd(a, b); }
    static D equal(D a, D b) { return _mm_cmpeq_pd(a, b); }
    static D select(D mask, D a, D b) {
        return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b));
    }

    // The exponent of a positive normal double, as a double: the biased field shifted down into
    // the mantissa of 2^52, from which 2^52 and the bias are taken.
    static D exponent(D v) {
        const __m128i shifted = _mm_srli_epi64(_mm_castpd_si128(v), 52);
        const __m128i biased = _mm_or_si128(shifted, _mm_set1_epi64x(0x4330000000000000LL));
        return _mm_sub_pd(_mm_castsi128_pd(biased), _mm_set1_pd(4503599627371519.0));
    }
    // A positive double's mantissa as a number in [1, 2).
    static D mantissa(D v) {
        const __m128i bits =
            _mm_and_si128(_mm_castpd_si128(v), _mm_set1_epi64x(0x000FFFFFFFFFFFFFLL));
        return _mm_castsi128_pd(_mm_or_si128(bits, _mm_set1_epi64x(0x3FF0000000000000LL)));
    }
    // v times 2^k for integer-valued k with v * 2^k normal: k added to the exponent field. k plus
    // 1.5 * 2^52 holds k in its low bits (two's complement), which a shift by 52 moves to the
    // exponent field.
    static D scaled(D v, D k) {
        const __m128i low = _mm_castpd_si128(_mm_add_pd(k, _mm_set1_pd(6755399441055744.0)));
        return _mm_castsi128_pd(_mm_add_epi64(_mm_castpd_si128(v), _mm_slli_epi64(low, 52)));
    }
};

}  // namespace zqf
