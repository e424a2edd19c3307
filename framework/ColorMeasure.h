// The colour measures that judge a pixel's red, green and blue as one number, written once for one
// pixel's working floats and for a vector of pixels:
//
//   colorMeasure(measureMode, red, green, blue, luma)      one pixel, the mode chosen at run time
//   colorMeasureLanes<V, Measure>(red, green, blue, luma)  lane by lane, the mode fixed at compile
//                                                          time; V a lane type of SimdSse2.h or
//                                                          SimdAvx2.h
//   largestOf, largestLanes, smallestLanes                 the channels' largest and smallest
//   largestInts                                            the largest of integer channel lanes
//
// "Value" is the largest channel, "Lightness" the mean of the largest and the smallest, "Luma" a
// weighted sum; any other mode measures as "Value". Each effect passes its own luma weights and
// the order its sum is formed in, since another order rounds differently. The scalar forms are the
// lane formulas over a single float, so both answer alike to the bit, NaN included.
#pragma once

#include "MeasureMode.h"

namespace zqf {

enum class ColorChannel { kRed, kGreen, kBlue };

struct LumaTerm {
    ColorChannel channel;
    float weight;
};

// The luma sum as it is rounded: (first + second) + third, each term its channel times its weight.
struct LumaWeights {
    LumaTerm first;
    LumaTerm second;
    LumaTerm third;
};

// One float as a lane type. larger and smaller answer as the vector max and min instructions do:
// the second operand unless the first compares greater (less), so NaN takes the same side.
struct ScalarLane {
    using F = float;
    static F splat(float v) { return v; }
    static F add(F a, F b) { return a + b; }
    static F mul(F a, F b) { return a * b; }
    static F larger(F a, F b) { return a > b ? a : b; }
    static F smaller(F a, F b) { return a < b ? a : b; }
};

template <class V>
typename V::F largestLanes(typename V::F red, typename V::F green, typename V::F blue) {
    return V::larger(V::larger(red, green), blue);
}

template <class V>
typename V::F smallestLanes(typename V::F red, typename V::F green, typename V::F blue) {
    return V::smaller(V::smaller(red, green), blue);
}

// Integer channels keep their order as working floats, so the largest channel value's working
// float is the "Value" measure.
template <class V>
typename V::I largestInts(typename V::I red, typename V::I green, typename V::I blue) {
    return V::largerInts(V::largerInts(red, green), blue);
}

template <class V>
typename V::F lumaTermLanes(const LumaTerm& term, typename V::F red, typename V::F green,
                            typename V::F blue) {
    const typename V::F channel = term.channel == ColorChannel::kRed     ? red
                                  : term.channel == ColorChannel::kGreen ? green
                                                                         : blue;
    return V::mul(channel, V::splat(term.weight));
}

template <class V, int Measure>
typename V::F colorMeasureLanes(typename V::F red, typename V::F green, typename V::F blue,
                                const LumaWeights& luma) {
    if (Measure == MEASURE_LIGHTNESS) {
        return V::mul(V::add(largestLanes<V>(red, green, blue), smallestLanes<V>(red, green, blue)),
                      V::splat(0.5f));
    }
    if (Measure == MEASURE_LUMA) {
        return V::add(V::add(lumaTermLanes<V>(luma.first, red, green, blue),
                             lumaTermLanes<V>(luma.second, red, green, blue)),
                      lumaTermLanes<V>(luma.third, red, green, blue));
    }
    return largestLanes<V>(red, green, blue);
}

inline float largestOf(float red, float green, float blue) {
    return largestLanes<ScalarLane>(red, green, blue);
}

inline float colorMeasure(int measureMode, float red, float green, float blue,
                          const LumaWeights& luma) {
    switch (measureMode) {
    case MEASURE_LIGHTNESS:
        return colorMeasureLanes<ScalarLane, MEASURE_LIGHTNESS>(red, green, blue, luma);
    case MEASURE_LUMA:
        return colorMeasureLanes<ScalarLane, MEASURE_LUMA>(red, green, blue, luma);
    default:
        return colorMeasureLanes<ScalarLane, MEASURE_VALUE>(red, green, blue, luma);
    }
}

}  // namespace zqf
