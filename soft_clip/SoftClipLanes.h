// The measured modes of SoftClipPixel ("Lightness", "Luma", "Value") for a vector of pixels, in
// the two steps around the curve: the measure before it (colorMeasureLanes with kSoftClipLuma)
// and the common factor after it. Each lane takes the scalar function's operations in the same
// order, and where the scalar code branches the lane keeps the side the branch would take, so
// results are bit for bit SoftClipPixel's.
#pragma once

#include "ScaledChannel.h"
#include "SoftClipPixel.h"

namespace zqf {

// Red, green and blue times c / d, d the measure m or the floor below it, a +inf channel taking c
// itself (scaledChannel); a pixel whose measure is at or below zero keeps its colour (the curve is
// not applied to it).
template <class V>
void softClipScaleLanes(typename V::F& r, typename V::F& g, typename V::F& b, typename V::F m,
                        typename V::F c) {
    using F = typename V::F;
    const F floor = V::splat(kDivisorFloor);
    const F d = V::select(V::greaterOrEqual(m, floor), m, floor);
    const F k = V::div(c, d);
    const F keep = V::lessOrEqual(m, V::splat(0.0f));
    r = V::select(keep, r, scaledChannelLanes<V>(r, k, c));
    g = V::select(keep, g, scaledChannelLanes<V>(g, k, c));
    b = V::select(keep, b, scaledChannelLanes<V>(b, k, c));
}

}  // namespace zqf
