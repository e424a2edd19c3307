// Built with -mavx512f -mavx512dq -mavx512vl: only the curve's templates instantiated with
// Avx512Doubles live here.
#include "SoftClipCurvesAvx512.h"

#include "SimdAvx512.h"

namespace zqf {

std::ptrdiff_t softClipCurvesAvx512(const float* x, float* out, std::ptrdiff_t n,
                                    const SoftClipCurveCall& call) {
    return curve_lanes::curveRun<Avx512Doubles>(x, out, n, call);
}

}  // namespace zqf
