/*
 * Runs the kept-pixel copy, the unpremultiply and the recombine passes by instantiating shared
 * templates with 256-bit operations. The copy works on raw blocks through the struct below, the
 * other two on float lanes through Avx2Lanes. Nothing is kept between calls, and a processor
 * without AVX2 would fault here, so avx2Available() has to hold first.
 */
#include "AlphaCompositeAvx2.h"

#include "CompositeLanes.h"
#include "KeptBlocks.h"
#include "SimdAvx2.h"

#include <immintrin.h>

namespace zqf {

namespace {

// AVX2's 32-byte blocks: each half as Sse2Blocks takes its 16 bytes.
struct Avx2Blocks {
    using V = __m256i;
    using F = __m256;
    static const std::size_t kBytes = 32;

    static V load(const char* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
    template <bool Stream>
    static void put(char* p, V v) {
        // The streaming store faults unless p is 32-byte aligned, while the other store and load
        // take any address. It is also weakly ordered, hence the fence that ends compositeRows.
        if (Stream) {
            _mm256_stream_si256(reinterpret_cast<V*>(p), v);
        } else {
            _mm256_storeu_si256(reinterpret_cast<V*>(p), v);
        }
    }
    static V zero() { return _mm256_setzero_si256(); }
    static bool allZero(V v) { return _mm256_testz_si256(v, v) != 0; }
    static V either(V a, V b) { return _mm256_or_si256(a, b); }
    static V inverted(V v) { return _mm256_xor_si256(v, _mm256_set1_epi32(-1)); }
    static V shiftRight32(V v, int n) { return _mm256_srli_epi32(v, n); }
    static V shiftLeft32(V v, int n) { return _mm256_slli_epi32(v, n); }
    // Unsigned saturation stops at 0, so a lane is 0 exactly where a <= b: 5 - 9 gives 0, 9 - 5
    // gives 4.
    static V subtractSaturated8(V a, V b) { return _mm256_subs_epu8(a, b); }
    static V subtractSaturated16(V a, V b) { return _mm256_subs_epu16(a, b); }
    // Spreads the fourth short of each four over all four, so every 16-bit RGBA pixel becomes its
    // own alpha.
    static V alpha16(V v) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xff), 0xff); }
    static V splat32(std::int32_t x) { return _mm256_set1_epi32(x); }
    static V equal32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }

    static F floats(V v) { return _mm256_castsi256_ps(v); }
    static V ints(F f) { return _mm256_castps_si256(f); }
    static F pixelFloats(const float* p) {
        return _mm256_broadcast_ps(reinterpret_cast<const __m128*>(p));
    }
    static F alphaFloat(F p) { return _mm256_shuffle_ps(p, p, 0xff); }
    // 0x88 sets bits 3 and 7, the alpha lanes of the two pixels.
    static F colourAndAlpha(F colour, F alpha) { return _mm256_blend_ps(colour, alpha, 0x88); }
    // Both bounds are inclusive, and the ordered comparisons make a NaN lane fail.
    static F within(F p, F low, F high) {
        return _mm256_and_ps(_mm256_cmp_ps(p, low, _CMP_GE_OQ), _mm256_cmp_ps(p, high, _CMP_LE_OQ));
    }
};

}  // namespace

std::size_t copyKeptAvx2(const KeptTest& test, const char* in, char* out, std::size_t bytes,
                         bool stream) {
    return kept_blocks::copyKeptBlocks<Avx2Blocks>(test, in, out, bytes, stream);
}

std::ptrdiff_t unpremultiplyAvx2(const RgbaPixelFloat* s, RgbaPixelFloat* u, float* divided,
                                 std::ptrdiff_t count) {
    return composite_lanes::unpremultiply<Avx2Lanes>(s, u, divided, count);
}

// compositeChunk has u and divided filled only for premultiplied input; otherwise they hold no
// result of the chunk.
std::ptrdiff_t recombineAvx2(const RgbaPixelFloat* s, const RgbaPixelFloat* u, const float* divided,
                             const RgbaPixelFloat* e, const float* weight, RgbaPixelFloat* out,
                             std::ptrdiff_t count, Recombination way) {
    return composite_lanes::recombine<Avx2Lanes>(s, u, divided, e, weight, out, count, way);
}

}  // namespace zqf
