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
    return _mm512_mul_ps(_mm512_cvtepi32_ps(*channel), L::splat(kChannel8ToWorking));
}

// x * 255 + 0.5, 0 where that is not above 0, 255 where it is 255 or more, the fraction cut off,
// shifted into the channel's place.
template <int Shift>
I channel(F x) {
    const F v = _mm512_add_ps(_mm512_mul_ps(x, L::splat(255.0f)), L::splat(0.5f));
    const F limited = _mm512_min_ps(_mm512_max_ps(v, _mm512_setzero_ps()), L::splat(255.0f));
    return _mm512_slli_epi32(_mm512_cvttps_epi32(limited), Shift);
}

}  // namespace

std::ptrdiff_t scaleByFactorsAvx512(const FactorTable& table, const std::uint8_t* in,
                                    const float* weights, std::uint8_t* out, std::ptrdiff_t count) {
    std::ptrdiff_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const I p = _mm512_loadu_si512(in + 4 * i);
        I c[4];
        const F s[4] = {working<0>(p, &c[0]), working<8>(p, &c[1]), working<16>(p, &c[2]),
                        working<24>(p, &c[3])};
        const I largest = _mm512_max_epi32(_mm512_max_epi32(c[0], c[1]), c[2]);
        F e[4] = {s[0], s[1], s[2], s[3]};
        if (!table.premultiplied) {
            const F k = _mm512_i32gather_ps(largest, table.factor, 4);
            for (int n = 0; n < 3; ++n) e[n] = _mm512_mul_ps(s[n], k);
        } else {
            const I entry = _mm512_or_si512(_mm512_slli_epi32(c[3], 8), largest);
            const F k = _mm512_i32gather_ps(entry, table.factor, 4);
            const __mmask16 divided = _mm512_test_epi32_mask(c[3], c[3]);
            for (int n = 0; n < 3; ++n) {
                const F q = _mm512_div_ps(s[n], s[3]);
                const F effect = _mm512_mul_ps(q, k);
                const __mmask16 kept = _mm512_cmp_ps_mask(effect, q, _CMP_EQ_OQ);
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
        _mm512_storeu_si512(out + 4 * i, q);
    }
    return i;
}

}  // namespace zqf
