// The largest and smallest of two channels, in the form vector max/min instructions compute:
// when either is NaN the second operand is the answer. Both kernels' measures use these.
#pragma once

namespace zqf {

inline float largerOf(float a, float b) { return a > b ? a : b; }
inline float smallerOf(float a, float b) { return a < b ? a : b; }

inline float largestOf(float red, float green, float blue) {
    return largerOf(largerOf(red, green), blue);
}

inline float smallestOf(float red, float green, float blue) {
    return smallerOf(smallerOf(red, green), blue);
}

}  // namespace zqf
