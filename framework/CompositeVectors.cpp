#include "CompositeVectors.h"

#include "CompositeLanes.h"
#include "SimdSse2.h"
#include "WideLanes.h"

#ifdef ZQF_AVX2_PATH
#include "AlphaCompositeAvx2.h"
#endif

namespace zqf {

void unpremultiplyVectors(const RgbaPixelFloat* stored, RgbaPixelFloat* straight, float* divided,
                          std::ptrdiff_t count) {
#ifdef ZQF_AVX2_PATH
    if (avx2Available()) {
        unpremultiplyAvx2(stored, straight, divided, count);
        return;
    }
#endif
    composite_lanes::unpremultiply<Sse2Lanes>(stored, straight, divided, count);
}

void recombineVectors(const RgbaPixelFloat* stored, const RgbaPixelFloat* straight,
                      const float* divided, const RgbaPixelFloat* effect, const float* weight,
                      RgbaPixelFloat* out, std::ptrdiff_t count, Recombination way) {
#ifdef ZQF_AVX2_PATH
    if (avx2Available()) {
        recombineAvx2(stored, straight, divided, effect, weight, out, count, way);
        return;
    }
#endif
    composite_lanes::recombine<Sse2Lanes>(stored, straight, divided, effect, weight, out, count,
                                          way);
}

}  // namespace zqf
