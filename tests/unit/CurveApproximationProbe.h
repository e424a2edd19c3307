// The vector curve's log2, exp2 and 2^f - 1 lanes over arrays, on one lane type each, so that a
// test can measure their errors on every path the curve takes.
#pragma once

#include "SoftClipCurveLanes.h"

#include <cstddef>

namespace zqf {
namespace test {

using LanesOverArray = void (*)(const double* in, double* out, std::size_t n);

struct ApproximationProbe {
    const char* name;
    LanesOverArray log2;
    LanesOverArray log2OverTwoMinus;  // log2 (a / (2 - a)), as the curve takes log2 tanh t
    LanesOverArray exp2;
    LanesOverArray exp2Minus1;
};

// n a multiple of every lane width.
template <class V, typename V::D (*Lanes)(typename V::D)>
void overArray(const double* in, double* out, std::size_t n) {
    for (std::size_t i = 0; i < n; i += V::kWidth) V::store(out + i, Lanes(V::load(in + i)));
}

template <class V>
typename V::D log2OverTwoMinus(typename V::D a) {
    return curve_lanes::log2QuotientLanes<V>(a, V::sub(V::splat(2.0), a));
}

template <class V>
ApproximationProbe probeFor(const char* name) {
    const ApproximationProbe probe = {
        name, overArray<V, curve_lanes::log2Lanes<V>>, overArray<V, log2OverTwoMinus<V>>,
        overArray<V, curve_lanes::exp2Lanes<V>>, overArray<V, curve_lanes::exp2Minus1Lanes<V>>};
    return probe;
}

ApproximationProbe sse2Probe();
#ifdef ZQF_AVX2_PATH
ApproximationProbe avx2FmaProbe();
#endif
#ifdef ZQF_AVX512_PATH
ApproximationProbe avx512Probe();
#endif

}  // namespace test
}  // namespace zqf
