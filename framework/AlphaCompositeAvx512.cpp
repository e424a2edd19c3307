/*
 * Instantiates the composite's lane templates for Avx512Lanes behind plain functions, so callers
 * handle no vector types; each returns how many pixels it did, a multiple of the lane width, and
 * leaves the remainder to its caller.
 */
#include "AlphaCompositeAvx512.h"

#include "CompositeLanes.h"
#include "SimdAvx512.h"

namespace zqf {

std::ptrdiff_t unpremultiplyAvx512(const RgbaPixelFloat* s, RgbaPixelFloat* u, float* divided,
                                   std::ptrdiff_t count) {
    return composite_lanes::unpremultiply<Avx512Lanes>(s, u, divided, count);
}

std::ptrdiff_t recombineAvx512(const RgbaPixelFloat* s, const RgbaPixelFloat* u,
                               const float* divided, const RgbaPixelFloat* e, const float* weight,
                               RgbaPixelFloat* out, std::ptrdiff_t count, Recombination way) {
    return composite_lanes::recombine<Avx512Lanes>(s, u, divided, e, weight, out, count, way);
}

}  // namespace zqf
