/*
 * Picks at run time the lanes that divide and recombine pixels: AVX-512 first, AVX2 for what that
 * leaves, SSE2 where AVX2 is not available. Counts must be whole vectors, since pixels left over
 * are not reported to the caller.
 */
#include "CompositeVectors.h"

#include "CompositeLanes.h"
#include "SimdSse2.h"
#include "WideLanes.h"

#ifdef ZQF_AVX2_PATH
#include "AlphaCompositeAvx2.h"
#endif
#ifdef ZQF_AVX512_PATH
#include "AlphaCompositeAvx512.h"
#endif

namespace zqf {

// Each pass: the widest lanes' whole vectors, then AVX2's for the eight pixels that may be left.
void unpremultiplyVectors(const RgbaPixelFloat* stored, RgbaPixelFloat* straight, float* divided,
                          std::ptrdiff_t count) {
    std::ptrdiff_t i = 0;
#ifdef ZQF_AVX512_PATH
    if (avx512Available()) i = unpremultiplyAvx512(stored, straight, divided, count);
#endif
#ifdef ZQF_AVX2_PATH
    if (avx2Available()) {
        // Of 24 pixels AVX-512 does 16 and this the last 8; without AVX-512, i is 0 and this does
        // all 24.
        unpremultiplyAvx2(stored + i, straight + i, divided + i, count - i);
        return;
    }
#endif
    composite_lanes::unpremultiply<Sse2Lanes>(stored, straight, divided, count);
}

void recombineVectors(const RgbaPixelFloat* stored, const RgbaPixelFloat* straight,
                      const float* divided, const RgbaPixelFloat* effect, const float* weight,
                      RgbaPixelFloat* out, std::ptrdiff_t count, Recombination way) {
    std::ptrdiff_t i = 0;
#ifdef ZQF_AVX512_PATH
    // When streaming to an address 32 bytes past a 64-byte line this fails, i stays 0 and AVX2
    // writes the whole run.
    if (avx512Available() && widestStoresFit(out, way)) {
        i = recombineAvx512(stored, straight, divided, effect, weight, out, count, way);
    }
#endif
#ifdef ZQF_AVX2_PATH
    if (avx2Available()) {
        // A null weight, which an unblended pass may have, goes on without an offset.
        recombineAvx2(stored + i, straight + i, divided + i, effect + i,
                      weight ? weight + i : weight, out + i, count - i, way);
        return;
    }
#endif
    composite_lanes::recombine<Sse2Lanes>(stored, straight, divided, effect, weight, out, count,
                                          way);
}

}  // namespace zqf
