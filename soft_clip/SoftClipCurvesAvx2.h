// The curve's AVX2 and FMA lanes, built in a translation unit of their own for those units.
// Present where the build can dispatch to them (ZQF_AVX2_PATH); the caller asks the processor.
#pragma once

#include "SoftClipCurveLanes.h"

#include <cstddef>

namespace zqf {

std::ptrdiff_t softClipCurvesAvx2Fma(const float* x, float* out, std::ptrdiff_t n,
                                     const SoftClipCurveCall& call);

}  // namespace zqf
