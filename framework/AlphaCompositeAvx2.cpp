/*
 * Instantiates the shared composite passes with AVX2 lanes, so a caller must first know that the
 * processor has AVX2.
 */
#include "AlphaCompositeAvx2.h"

#include "CompositeLanes.h"
#include "SimdAvx2.h"

namespace zqf {

std::ptrdiff_t unpremultiplyAvx2(const RgbaPixelFloat* s, RgbaPixelFloat* u, float* divided,
                                 std::ptrdiff_t count) {
    return composite_lanes::unpremultiply<Avx2Lanes>(s, u, divided, count);
}

// For premultiplied input, u and divided must already hold what unpremultiplyAvx2 wrote for the
// same pixels s.
std::ptrdiff_t recombineAvx2(const RgbaPixelFloat* s, const RgbaPixelFloat* u, const float* divided,
                             const RgbaPixelFloat* e, const float* weight, RgbaPixelFloat* out,
                             std::ptrdiff_t count, bool premultiplied) {
    return composite_lanes::recombine<Avx2Lanes>(s, u, divided, e, weight, out, count,
                                                 premultiplied);
}

}  // namespace zqf
