// The curve's AVX-512 lanes, built in a translation unit of their own for those instructions.
// Present where the build can dispatch to them (ZQF_AVX512_PATH); the caller asks the processor.
#pragma once

#include "SoftClipCurveLanes.h"

#include <cstddef>

namespace zqf {

std::ptrdiff_t softClipCurvesAvx512(const float* x, float* out, std::ptrdiff_t n,
                                    const SoftClipCurveCall& call);

}  // namespace zqf
