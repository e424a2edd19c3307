// The soft clip curve over an array of values, bit for bit SoftClipCurve of each, in the widest
// lanes the processor has (SoftClipCurveLanes.h), or in the library for the settings the lanes
// do not cover.
#pragma once

#include "SoftClipCurveLanes.h"

#include <cstddef>

namespace zqf {

// The ways to evaluate the curve; the kernels take the fastest, the tests each one.
enum SoftClipCurvePath {
    CURVE_PATH_LIBRARY,
    CURVE_PATH_SSE2,
    CURVE_PATH_AVX2_FMA,
    CURVE_PATH_AVX512
};

// The widest path this build and this processor can run.
SoftClipCurvePath softClipFastestCurvePath();

// Whether this build and processor can run path.
bool softClipCurvePathRuns(SoftClipCurvePath path);

// out[i] = SoftClipCurve(x[i], maximum, shape) for i below n, with the call's settings from
// softClipCurveCallFor; out may be x. Returns how many values took the library (all of them on
// the library path or for settings the lanes do not cover).
std::ptrdiff_t softClipCurves(const float* x, float* out, std::ptrdiff_t n,
                              const SoftClipCurveCall& call, SoftClipCurvePath path);

}  // namespace zqf
