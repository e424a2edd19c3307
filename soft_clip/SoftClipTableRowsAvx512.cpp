// Built with -mavx512f -mavx512dq -mavx512vl: only the "Value" table rows' template instantiated
// with Avx512Lanes lives here, so the linker can never pick AVX-512 code for a function another
// path calls. At 16 bits sixteen lanes take one gather of factors where AVX2's eight lanes take
// two, and the gathers are most of the row's time; at 8 bits the whole table fits in registers.
#include "SoftClipTableRowsAvx512.h"

#include "SimdAvx512.h"
#include "SoftClipTableRows.h"

#include <immintrin.h>

namespace zqf {

namespace {

// An 8-bit table's 256 factors held in sixteen registers. A two-register permute reads 32 entries
// by an index's low five bits; bits 5, 6 and 7 then pick among the eight permutes' results. That
// is a third of a sixteen-lane gather's time here, and gives the same floats.
class RegisterFactors {
public:
    explicit RegisterFactors(const float* factors) {
        for (int k = 0; k < 16; ++k) quarters_[k] = _mm512_loadu_ps(factors + 16 * k);
    }

    __m512 operator()(__m512i index) const {
        __m512 of32[8];
        for (int k = 0; k < 8; ++k) {
            of32[k] = _mm512_permutex2var_ps(quarters_[2 * k], index, quarters_[2 * k + 1]);
        }
        const __mmask16 bit5 = _mm512_test_epi32_mask(index, _mm512_set1_epi32(32));
        const __mmask16 bit6 = _mm512_test_epi32_mask(index, _mm512_set1_epi32(64));
        const __mmask16 bit7 = _mm512_test_epi32_mask(index, _mm512_set1_epi32(128));
        for (int k = 0; k < 4; ++k)
            of32[k] = _mm512_mask_blend_ps(bit5, of32[2 * k], of32[2 * k + 1]);
        for (int k = 0; k < 2; ++k)
            of32[k] = _mm512_mask_blend_ps(bit6, of32[2 * k], of32[2 * k + 1]);
        return _mm512_mask_blend_ps(bit7, of32[0], of32[1]);
    }

private:
    __m512 quarters_[16];
};

}  // namespace

std::ptrdiff_t softClipValueVectorsAvx512(const ArgbPixel8* in, ArgbPixel8* out,
                                          std::ptrdiff_t count, const float* factors, bool stream) {
    return softClipValueVectors<Avx512Lanes>(in, out, count, RegisterFactors(factors), stream);
}

std::ptrdiff_t softClipValueVectorsAvx512(const ArgbPixel16* in, ArgbPixel16* out,
                                          std::ptrdiff_t count, const float* factors, bool stream) {
    return softClipValueVectors<Avx512Lanes>(in, out, count, factors, stream);
}

std::ptrdiff_t softClipValueVectorsAvx512(const RgbaPixel8* in, RgbaPixel8* out,
                                          std::ptrdiff_t count, const float* factors, bool stream) {
    return softClipValueVectors<Avx512Lanes>(in, out, count, RegisterFactors(factors), stream);
}

std::ptrdiff_t softClipValueVectorsAvx512(const RgbaPixel16* in, RgbaPixel16* out,
                                          std::ptrdiff_t count, const float* factors, bool stream) {
    return softClipValueVectors<Avx512Lanes>(in, out, count, factors, stream);
}

}  // namespace zqf
