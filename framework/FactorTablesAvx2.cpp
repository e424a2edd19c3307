#include "FactorTablesAvx2.h"

#include "PixelConversion.h"

#include <immintrin.h>

namespace zqf {

namespace {

using F = __m256;
using I = __m256i;

F splat(float v) { return _mm256_set1_ps(v); }

// mask ? a : b, lane by lane.
F select(F mask, F a, F b) { return _mm256_blendv_ps(b, a, mask); }

// Each lane the pixel's channel at shift, as its working float.
F working(I pixels, int shift, I* channel) {
    *channel = _mm256_and_si256(_mm256_srl_epi32(pixels, _mm_cvtsi32_si128(shift)),
                                _mm256_set1_epi32(0xFF));
    return _mm256_mul_ps(_mm256_cvtepi32_ps(*channel), splat(kChannel8ToWorking));
}

// As blended in FactorTables.cpp.
F blended(F stored, F effect, F weight) {
    const F mixed = _mm256_add_ps(stored, _mm256_mul_ps(_mm256_sub_ps(effect, stored), weight));
    return select(_mm256_cmp_ps(weight, splat(1.0f), _CMP_GE_OS), effect,
                  select(_mm256_cmp_ps(weight, splat(0.0f), _CMP_GT_OS), mixed, stored));
}

// x * 255 + 0.5, 0 where that is not above 0, 255 where it is 255 or more, the fraction cut off;
// shifted into the channel's byte.
I channel(F x, int shift) {
    const F v = _mm256_add_ps(_mm256_mul_ps(x, splat(255.0f)), splat(0.5f));
    const I c =
        _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), splat(255.0f)));
    return _mm256_sll_epi32(c, _mm_cvtsi32_si128(shift));
}

}  // namespace

std::ptrdiff_t scaleByFactorsAvx2(const FactorTable& table, const std::uint8_t* in,
                                  const float* weights, std::uint8_t* out, std::ptrdiff_t count) {
    std::ptrdiff_t i = 0;
    for (; i + 8 <= count; i += 8) {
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
            const I entry = _mm256_or_si256(_mm256_slli_epi32(c[3], 8), largest);
            const F k = _mm256_i32gather_ps(table.factor, entry, 4);
            const F divided = _mm256_castsi256_ps(_mm256_xor_si256(
                _mm256_cmpeq_epi32(c[3], _mm256_setzero_si256()), _mm256_set1_epi32(-1)));
            for (int n = 0; n < 3; ++n) {
                const F q = _mm256_div_ps(s[n], s[3]);
                const F effect = _mm256_mul_ps(q, k);
                const F kept = _mm256_cmp_ps(effect, q, _CMP_EQ_OQ);
                e[n] = select(kept, s[n], select(divided, _mm256_mul_ps(effect, s[3]), s[n]));
            }
        }
        if (weights) {
            const F w = _mm256_loadu_ps(weights + i);
            for (int n = 0; n < 4; ++n) e[n] = blended(s[n], e[n], w);
        }
        const I q = _mm256_or_si256(_mm256_or_si256(channel(e[0], 0), channel(e[1], 8)),
                                    _mm256_or_si256(channel(e[2], 16), channel(e[3], 24)));
        _mm256_storeu_si256(reinterpret_cast<I*>(out + 4 * i), q);
    }
    return i;
}

}  // namespace zqf
