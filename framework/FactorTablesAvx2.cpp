/*
 * Scales RGBA pixels in blocks of eight by table lookup: a block is split into one lane per pixel
 * for each channel, table entries are gathered, and the products are rounded and packed again. The
 * channels' stored integers index the table while their working floats carry the arithmetic, so
 * both are kept side by side. The two overloads only read the table and share no other state. Each
 * returns how many pixels it did, leaving a remainder of under eight to its caller. Regrouping the
 * float operations could change the last bit of a result.
 */
#include "FactorTablesAvx2.h"

#include "CompositeLanes.h"
#include "PixelConversion.h"
#include "SimdAvx2.h"

#include <immintrin.h>

namespace zqf {

namespace {

using F = __m256;
using I = __m256i;

F splat(float v) { return Avx2Lanes::splat(v); }

F select(F mask, F a, F b) { return Avx2Lanes::select(mask, a, b); }

// Each lane the pixel's channel at shift, as its working float.
F working(I pixels, int shift, I* channel) {
    *channel = _mm256_and_si256(_mm256_srl_epi32(pixels, _mm_cvtsi32_si128(shift)),
                                _mm256_set1_epi32(0xFF));
    // The integer is handed back as well, because the table is indexed by stored values.
    return _mm256_mul_ps(_mm256_cvtepi32_ps(*channel), splat(kChannel8ToWorking));
}

// x * white + 0.5, 0 where that is not above 0, white where it is white or more, the fraction
// cut off.
I stored(F x, float white) {
    // With white 255, 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, which the minimum brings
    // down to 255.
    const F v = _mm256_add_ps(_mm256_mul_ps(x, splat(white)), splat(0.5f));
    // The maximum returns its second operand when v is NaN, so NaN is stored as 0; with the
    // operands swapped it would come out white.
    return _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), splat(white)));
}

// As a byte, shifted into the channel's place.
I channel(F x, int shift) { return _mm256_sll_epi32(stored(x, 255.0f), _mm_cvtsi32_si128(shift)); }

}  // namespace

std::ptrdiff_t scaleByFactorsAvx2(const FactorTable& table, const std::uint8_t* in,
                                  const float* weights, std::uint8_t* out, std::ptrdiff_t count) {
    std::ptrdiff_t i = 0;
    for (; i + 8 <= count; i += 8) {
        // The whole block is read before any of it is written, which lets out be in.
        const I p = _mm256_loadu_si256(reinterpret_cast<const I*>(in + 4 * i));
        I c[4];
        F s[4];
        for (int k = 0; k < 4; ++k) s[k] = working(p, 8 * k, &c[k]);
        const I largest = _mm256_max_epi32(_mm256_max_epi32(c[0], c[1]), c[2]);
        F e[4] = {s[0], s[1], s[2], s[3]};
        if (!table.premultiplied) {
            const F k = _mm256_i32gather_ps(table.factor, largest, 4);
            for (int n = 0; n < 3; ++n) e[n] = _mm256_mul_ps(s[n], k);
        } else {
            // Alpha 128 with largest 64 gives 128 * 256 + 64 = 32832. As largest is at most 255,
            // the OR adds it, and the highest index is 65535, the table's last entry.
            const I entry = _mm256_or_si256(_mm256_slli_epi32(c[3], 8), largest);
            const F k = _mm256_i32gather_ps(table.factor, entry, 4);
            // All ones where alpha is not 0; AVX2 has no integer test for unequal, so the equality
            // is inverted.
            const F divided = _mm256_castsi256_ps(_mm256_xor_si256(
                _mm256_cmpeq_epi32(c[3], _mm256_setzero_si256()), _mm256_set1_epi32(-1)));
            for (int n = 0; n < 3; ++n) {
                const F q = _mm256_div_ps(s[n], s[3]);
                const F effect = _mm256_mul_ps(q, k);
                const F kept = _mm256_cmp_ps(effect, q, _CMP_EQ_OQ);
                // A channel the effect leaves equal keeps its own float, since dividing by alpha
                // and multiplying back may not return it exactly. With alpha 0 the quotient is NaN
                // or infinite, and s[n] stands in for it.
                e[n] = select(kept, s[n], select(divided, _mm256_mul_ps(effect, s[3]), s[n]));
            }
        }
        if (weights) {
            const F w = _mm256_loadu_ps(weights + i);
            for (int n = 0; n < 4; ++n) e[n] = composite_lanes::blend<Avx2Lanes>(s[n], e[n], w);
        }
        const I q = _mm256_or_si256(_mm256_or_si256(channel(e[0], 0), channel(e[1], 8)),
                                    _mm256_or_si256(channel(e[2], 16), channel(e[3], 24)));
        _mm256_storeu_si256(reinterpret_cast<I*>(out + 4 * i), q);
    }
    return i;
}

// Eight pixels of four shorts: the two halves' 32-bit words hold red and green, then blue and
// alpha, of pixels 0 to 3 and 4 to 7. Taken apart into one lane per pixel, in order, and put
// together again.
std::ptrdiff_t scaleByFactorsAvx2(const FactorTable& table, const std::uint16_t* in,
                                  const float* weights, std::uint16_t* out, std::ptrdiff_t count) {
    const I low16 = _mm256_set1_epi32(0xFFFF);
    const F toWorking = splat(kFullRange16ToWorking);
    std::ptrdiff_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const F first =
            _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const I*>(in + 4 * i)));
        const F second =
            _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const I*>(in + 4 * i + 16)));
        // 0 1 4 5 | 2 3 6 7, then 0 1 2 3 | 4 5 6 7.
        const I redGreen = _mm256_permute4x64_epi64(
            _mm256_castps_si256(_mm256_shuffle_ps(first, second, 0x88)), 0xd8);
        // 0xdd picks words 1 and 3 of each 128-bit half, as 0x88 picks 0 and 2. The shuffle does
        // not cross halves, so 0xd8 swaps the middle 64-bit quarters to restore pixel order.
        const I blueAlpha = _mm256_permute4x64_epi64(
            _mm256_castps_si256(_mm256_shuffle_ps(first, second, 0xdd)), 0xd8);
        const I c[4] = {_mm256_and_si256(redGreen, low16), _mm256_srli_epi32(redGreen, 16),
                        _mm256_and_si256(blueAlpha, low16), _mm256_srli_epi32(blueAlpha, 16)};
        // The factor of the largest channel, where the table holds factors.
        const F k = table.results ? splat(0.0f)
                                  : _mm256_i32gather_ps(
                                        table.factor,
                                        _mm256_max_epi32(_mm256_max_epi32(c[0], c[1]), c[2]), 4);
        // Without weights the ones are not used, as the blend below is skipped.
        const F w = weights ? _mm256_loadu_ps(weights + i) : splat(1.0f);
        I q[4];
        for (int n = 0; n < 4; ++n) {
            const F s = _mm256_mul_ps(_mm256_cvtepi32_ps(c[n]), toWorking);
            F e = n == 3          ? s
                  : table.results ? _mm256_i32gather_ps(table.factor, c[n], 4)
                                  : _mm256_mul_ps(s, k);
            if (weights) e = composite_lanes::blend<Avx2Lanes>(s, e, w);
            q[n] = stored(e, 65535.0f);
        }
        const I rg = _mm256_or_si256(q[0], _mm256_slli_epi32(q[1], 16));
        const I ba = _mm256_or_si256(q[2], _mm256_slli_epi32(q[3], 16));
        // 0 1 | 4 5 and 2 3 | 6 7 as whole pixels, then the two halves in memory order.
        const I pixelsLow = _mm256_unpacklo_epi32(rg, ba);
        const I pixelsHigh = _mm256_unpackhi_epi32(rg, ba);
        _mm256_storeu_si256(reinterpret_cast<I*>(out + 4 * i),
                            _mm256_permute2x128_si256(pixelsLow, pixelsHigh, 0x20));
        _mm256_storeu_si256(reinterpret_cast<I*>(out + 4 * i + 16),
                            _mm256_permute2x128_si256(pixelsLow, pixelsHigh, 0x31));
    }
    // A count of 21 returns 16; a count below 8 returns 0 with nothing written.
    return i;
}

}  // namespace zqf
