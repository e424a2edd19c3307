// Built with -mavx2 -mfma: only the curve's templates instantiated with Avx2FmaDoubles live here.
#include "SoftClipCurvesAvx2.h"

#include "SimdAvx2.h"

namespace zqf {

std::ptrdiff_t softClipCurvesAvx2Fma(const float* x, float* out, std::ptrdiff_t n,
                                     const SoftClipCurveCall& call) {
    return curve_lanes::curveRun<Avx2FmaDoubles>(x, out, n, call);
}

}  // namespace zqf
