/*
 * Scales RGBA pixels in blocks of sixteen by table lookup, going from stored integers to working
 * floats, through the gathered factor or result, and back to packed integers. Conditions are held
 * in mask registers, and one helper does the writing for both overloads, either plainly or with
 * streaming stores. No fence is issued here, so streamed pixels are not yet ordered when a
 * function returns. The count returned is a multiple of sixteen, and the pixels after it are
 * untouched.
 */
#include "FactorTablesAvx512.h"

#include "CompositeLanes.h"
#include "PixelConversion.h"
#include "SimdAvx512.h"

#include <immintrin.h>

namespace zqf {

namespace {

using F = __m512;
using I = __m512i;
using L = Avx512Lanes;

// Each lane the pixel's channel at Shift, as its working float.
template <int Shift>
F working(I pixels, I* channel) {
    *channel = _mm512_and_si512(_mm512_srli_epi32(pixels, Shift), _mm512_set1_epi32(0xFF));
    // The shift is a template argument because the instruction takes it as an immediate, which is
    // why the four channels are written out below and not looped over.
    return _mm512_mul_ps(_mm512_cvtepi32_ps(*channel), L::splat(kChannel8ToWorking));
}

// x * white + 0.5, 0 where that is not above 0, white where it is white or more, the fraction
// cut off.
I stored(F x, float white) {
    // At white 65535 a working value of 1.0 gives 65535.5, which is still exact in a float and is
    // then limited to 65535.
    const F v = _mm512_add_ps(_mm512_mul_ps(x, L::splat(white)), L::splat(0.5f));
    return _mm512_cvttps_epi32(
        _mm512_min_ps(_mm512_max_ps(v, _mm512_setzero_ps()), L::splat(white)));
}

// As a byte, shifted into the channel's place.
template <int Shift>
I channel(F x) {
    // The rounded value is at most 255, so it cannot spill into the next channel's bits.
    return _mm512_slli_epi32(stored(x, 255.0f), Shift);
}

// A streaming store faults unless p is a multiple of 64. Both overloads advance by 64 bytes a
// store, so an out that starts on such a line stays on one.
void put(void* p, I v, bool stream) {
    if (stream) {
        _mm512_stream_si512(static_cast<I*>(p), v);
    } else {
        _mm512_storeu_si512(p, v);
    }
}

}  // namespace

std::ptrdiff_t scaleByFactorsAvx512(const FactorTable& table, const std::uint8_t* in,
                                    const float* weights, std::uint8_t* out, std::ptrdiff_t count,
                                    bool stream) {
    std::ptrdiff_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const I p = _mm512_loadu_si512(in + 4 * i);
        I c[4];
        const F s[4] = {working<0>(p, &c[0]), working<8>(p, &c[1]), working<16>(p, &c[2]),
                        working<24>(p, &c[3])};
        const I largest = _mm512_max_epi32(_mm512_max_epi32(c[0], c[1]), c[2]);
        F e[4] = {s[0], s[1], s[2], s[3]};
        if (!table.premultiplied) {
            // The index comes before the base here, the reverse of the AVX2 gather; the 4 is the
            // size of a float in bytes.
            const F k = _mm512_i32gather_ps(largest, table.factor, 4);
            for (int n = 0; n < 3; ++n) e[n] = _mm512_mul_ps(s[n], k);
        } else {
            const I entry = _mm512_or_si512(_mm512_slli_epi32(c[3], 8), largest);
            const F k = _mm512_i32gather_ps(entry, table.factor, 4);
            // A bit is set where alpha ANDed with itself is not 0, so pixels of alpha 0 have
            // theirs clear.
            const __mmask16 divided = _mm512_test_epi32_mask(c[3], c[3]);
            for (int n = 0; n < 3; ++n) {
                const F q = _mm512_div_ps(s[n], s[3]);
                // Alpha 128 and a largest channel of 64 give a quotient of 0.5; a factor of 1.5
                // makes it 0.75, and alpha times that is stored as 96.
                const F effect = _mm512_mul_ps(q, k);
                const __mmask16 kept = _mm512_cmp_ps_mask(effect, q, _CMP_EQ_OQ);
                // The blend takes its last operand where the bit is set: the product for alpha
                // above 0, else the channel as it was, which discards the quotient of a division
                // by 0.
                const F again = _mm512_mask_blend_ps(divided, s[n], _mm512_mul_ps(effect, s[3]));
                e[n] = _mm512_mask_blend_ps(kept, again, s[n]);
            }
        }
        if (weights) {
            const F w = _mm512_loadu_ps(weights + i);
            for (int n = 0; n < 4; ++n) e[n] = composite_lanes::blend<L>(s[n], e[n], w);
        }
        const I q = _mm512_or_si512(_mm512_or_si512(channel<0>(e[0]), channel<8>(e[1])),
                                    _mm512_or_si512(channel<16>(e[2]), channel<24>(e[3])));
        put(out + 4 * i, q, stream);
    }
    return i;
}

// Sixteen pixels of four shorts: their red-green and blue-alpha words taken out in pixel order,
// one lane per pixel, and put together again.
std::ptrdiff_t scaleByFactorsAvx512(const FactorTable& table, const std::uint16_t* in,
                                    const float* weights, std::uint16_t* out, std::ptrdiff_t count,
                                    bool stream) {
    const I low16 = _mm512_set1_epi32(0xFFFF);
    const F toWorking = L::splat(kFullRange16ToWorking);
    std::ptrdiff_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const I first = _mm512_loadu_si512(in + 4 * i);
        // Thirty-two shorts on, at pixel 8. Both halves are read before either is written, so out
        // may be in.
        const I second = _mm512_loadu_si512(in + 4 * i + 32);
        const I redGreen = _mm512_permutex2var_epi32(first, L::evenWords(), second);
        const I blueAlpha = _mm512_permutex2var_epi32(first, L::oddWords(), second);
        const I c[4] = {_mm512_and_si512(redGreen, low16), _mm512_srli_epi32(redGreen, 16),
                        _mm512_and_si512(blueAlpha, low16), _mm512_srli_epi32(blueAlpha, 16)};
        // The factor of the largest channel, where the table holds factors.
        const F k = table.results
                        ? L::splat(0.0f)
                        : _mm512_i32gather_ps(_mm512_max_epi32(_mm512_max_epi32(c[0], c[1]), c[2]),
                                              table.factor, 4);
        const F w = weights ? _mm512_loadu_ps(weights + i) : L::splat(1.0f);
        I q[4];
        for (int n = 0; n < 4; ++n) {
            // Straight colour needs no division by alpha. With a largest channel of 30000 whose
            // factor is 0.5, channels 10000, 20000 and 30000 become 5000, 10000 and 15000; a table
            // of results is read at each channel's own value instead.
            const F s = _mm512_mul_ps(_mm512_cvtepi32_ps(c[n]), toWorking);
            F e = n == 3          ? s
                  : table.results ? _mm512_i32gather_ps(c[n], table.factor, 4)
                                  : _mm512_mul_ps(s, k);
            if (weights) e = composite_lanes::blend<L>(s, e, w);
            q[n] = stored(e, 65535.0f);
        }
        const I rg = _mm512_or_si512(q[0], _mm512_slli_epi32(q[1], 16));
        const I ba = _mm512_or_si512(q[2], _mm512_slli_epi32(q[3], 16));
        // Pixel j's two words side by side: pixels 0 to 7, then 8 to 15.
        put(out + 4 * i, _mm512_permutex2var_epi32(rg, L::firstPixels(), ba), stream);
        put(out + 4 * i + 32, _mm512_permutex2var_epi32(rg, L::lastPixels(), ba), stream);
    }
    // A count of 40 returns 32 and leaves 8 pixels to the caller.
    return i;
}

}  // namespace zqf
