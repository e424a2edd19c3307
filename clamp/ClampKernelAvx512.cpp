// Built with AVX-512 (F, DQ and VL); only templates instantiated with Avx512Lanes live here.
#include "ClampKernelAvx512.h"

#include "ClampLanes.h"
#include "SimdAvx512.h"

namespace zqf {

std::ptrdiff_t clampCompositeAvx512(const RgbaPixelFloat* stored, const float* weight,
                                    RgbaPixelFloat* out, std::ptrdiff_t count, Recombination way,
                                    const ClampSettings& s) {
    return clampCompositeRun<Avx512Lanes>(stored, weight, out, count, way, s);
}

}  // namespace zqf
