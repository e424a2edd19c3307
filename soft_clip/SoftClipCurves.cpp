/*
 * Fixes a call's curve constants, then sends an array of values to the library or to one lane
 * type. softClipCurveCallFor must run first, because its lanes flag overrides whatever path
 * softClipCurves is given. The path affects speed and the returned library count, not the floats.
 */
#include "SoftClipCurves.h"

#include "SimdSse2.h"
#include "WideLanes.h"

#ifdef ZQF_AVX2_PATH
#include "SoftClipCurvesAvx2.h"
#endif
#ifdef ZQF_AVX512_PATH
#include "SoftClipCurvesAvx512.h"
#endif

#include <cmath>
#include <initializer_list>

namespace zqf {

namespace {

// Below this p, 1/p magnifies every error past what a useful bound allows.
const double kSmallestLaneExponent = 1.0 / 1048576.0;

std::ptrdiff_t libraryCurves(const float* x, float* out, std::ptrdiff_t n,
                             const SoftClipCurveCall& c) {
    for (std::ptrdiff_t i = 0; i < n; ++i)
        out[i] = SoftClipCurve(static_cast<double>(x[i]), c.maximum, c.shape);
    return n;
}

}  // namespace

SoftClipCurveCall softClipCurveCallFor(float maximum, const SoftClipShape& shape) {
    SoftClipCurveCall c;
    c.maximum = static_cast<double>(maximum);
    c.inverseMaximum = 1.0 / c.maximum;
    c.shape = shape;
    // A NaN knee or maximum fails its comparison here and so goes to the library; the test also
    // keeps the infinite inverse of a zero maximum out of the lanes.
    c.lanes = shape.kneeSharpness < 1.0 && shape.exponent >= kSmallestLaneExponent &&
              c.maximum > 0.0 && std::isfinite(c.maximum);
    c.boundBase = c.lanes ? curve_lanes::errorBoundBase(shape.inverseExponent) : 0.0;
    return c;
}

SoftClipCurvePath softClipFastestCurvePath() {
    // Widest first, since the first path that runs is returned.
    for (SoftClipCurvePath path : {CURVE_PATH_AVX512, CURVE_PATH_AVX2_FMA}) {
        if (softClipCurvePathRuns(path)) return path;
    }
    return CURVE_PATH_SSE2;
}

bool softClipCurvePathRuns(SoftClipCurvePath path) {
    switch (path) {
    case CURVE_PATH_AVX2_FMA:
        return avx2Available();
    case CURVE_PATH_AVX512:
        return avx512Available();
    default:
        return true;
    }
}

std::ptrdiff_t softClipCurves(const float* x, float* out, std::ptrdiff_t n,
                              const SoftClipCurveCall& call, SoftClipCurvePath path) {
    if (!call.lanes || path == CURVE_PATH_LIBRARY) return libraryCurves(x, out, n, call);
#ifdef ZQF_AVX2_PATH
    if (path == CURVE_PATH_AVX2_FMA) return softClipCurvesAvx2Fma(x, out, n, call);
#endif
#ifdef ZQF_AVX512_PATH
    if (path == CURVE_PATH_AVX512) return softClipCurvesAvx512(x, out, n, call);
#endif
    // Also reached by an AVX path whose branch above is not compiled in.
    return curve_lanes::curveRun<Sse2Doubles>(x, out, n, call);
}

}  // namespace zqf
