// ClampPixel for a vector of pixels at once, for any lane type of SimdSse2.h or SimdAvx2.h. Every
// lane takes the scalar function's operations in the same order; where the scalar code branches,
// both sides are formed and the lane keeps the one the branch would take, so results, NaN and
// signed zeros included, are bit for bit those of ClampPixel.
#pragma once

#include "ClampPixel.h"
#include "ClampSettings.h"
#include "ColorMeasure.h"
#include "CompositeLanes.h"
#include "LaneConversion.h"
#include "ScaledChannel.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace zqf {

// The colour measure as a compile-time choice: one of MeasureMode, none (the colour clamp is on
// but no colour maximum applies), or the colour clamp off.
const int kNoMeasure = -1;
const int kColorOff = -2;

// The settings spread over every lane, made once per row; and for integer pixels the largest
// channel value no colour limit moves (see largestUnlimitedChannel), -1 where every value may move.
template <class V>
struct ClampLaneSettings {
    typename V::F rgbMin, rgbMax, threshold, alphaMin, alphaMax;
    std::int32_t unlimited;

    explicit ClampLaneSettings(const ClampSettings& s)
        : rgbMin(V::splat(s.rgbMin)),
          rgbMax(V::splat(s.rgbMax)),
          threshold(V::splat(s.rgbMin < 0.0f ? 0.0f : s.rgbMin)),
          alphaMin(V::splat(s.alphaMin)),
          alphaMax(V::splat(s.alphaMax)),
          unlimited(-1) {}
};

// The colour limits of an enabled colour clamp. NanFree: no channel is NaN at any step and rgbMax
// is a finite number above the threshold. Then a measure at least rgbMax is above the threshold,
// and the factor rgbMax / larger(m, rgbMax) is the scaling factor where the pixel scales and
// exactly 1 where it does not, which leaves every number as it is; and larger stands for the
// minimum's comparison (x > min ? x : min answers as x <= min ? min : x, zeros of either sign
// included, unless something is NaN).
template <class V, int Measure, bool NanFree>
void clampColorLanes(typename V::F& r, typename V::F& g, typename V::F& b,
                     const ClampLaneSettings<V>& s) {
    using F = typename V::F;
    if (Measure == MEASURE_RGB) {
        // Not less than the maximum, NaN included, becomes the maximum: a < max ? a : max.
        r = V::smaller(r, s.rgbMax);
        g = V::smaller(g, s.rgbMax);
        b = V::smaller(b, s.rgbMax);
    } else if (Measure != kNoMeasure) {
        const F m = colorMeasureLanes<V, Measure>(r, g, b, kClampLuma);
        if (NanFree) {
            const F factor = V::div(s.rgbMax, V::larger(m, s.rgbMax));
            r = V::mul(r, factor);
            g = V::mul(g, factor);
            b = V::mul(b, factor);
        } else {
            const F scale = V::both(V::greater(m, s.threshold), V::greaterOrEqual(m, s.rgbMax));
            // Lanes that do not scale throw their quotient away, as the scalar code never forms it.
            const F factor = V::div(s.rgbMax, m);
            r = V::select(scale, scaledChannelLanes<V>(r, factor, s.rgbMax), r);
            g = V::select(scale, scaledChannelLanes<V>(g, factor, s.rgbMax), g);
            b = V::select(scale, scaledChannelLanes<V>(b, factor, s.rgbMax), b);
        }
    }
    if (NanFree) {
        r = V::larger(r, s.rgbMin);
        g = V::larger(g, s.rgbMin);
        b = V::larger(b, s.rgbMin);
    } else {
        // max(rgbMin, x) would keep x when both are zeros of opposite sign; the scalar rule does
        // not. Nor does either keep a NaN channel.
        r = V::select(V::lessOrEqual(r, s.rgbMin), s.rgbMin, r);
        g = V::select(V::lessOrEqual(g, s.rgbMin), s.rgbMin, g);
        b = V::select(V::lessOrEqual(b, s.rgbMin), s.rgbMin, b);
    }
}

template <class V>
void clampAlphaLanes(typename V::F& a, const ClampLaneSettings<V>& s) {
    a = V::select(V::lessOrEqual(a, s.alphaMin), s.alphaMin, a);
    a = V::select(V::greaterOrEqual(a, s.alphaMax), s.alphaMax, a);
}

// One vector of float pixels, alpha first or last: the channels stay as stored unless a clamp
// limits them. Float channels may be NaN, so NanFree is never chosen for them.
template <class V, int Measure, bool AlphaClamped, class FloatPixel>
void clampFloatVector(const FloatPixel* in, FloatPixel* out, const ClampLaneSettings<V>& s,
                      bool stream) {
    typename V::F a, r, g, b;
    loadWorking<V>(in, a, r, g, b);
    if (Measure != kColorOff) clampColorLanes<V, Measure, false>(r, g, b, s);
    if (AlphaClamped) clampAlphaLanes<V>(a, s);
    storeWorking<V>(out, a, r, g, b, stream);
}

// One vector of 8- or 16-bit pixels. The channels of a clamp that is off never become working
// floats: they are carried over as integers, which gives the same values as their exact round
// trip.
//
// A vector of "Value" or "RGB" whose largest channel value no colour limit moves keeps its colour
// channels so too: the common case of integer pixels, none of which reaches "RGB Max".
template <class V, int Measure, bool AlphaClamped, bool NanFree, class Pixel>
void clampIntegerVector(const Pixel* in, Pixel* out, const ClampLaneSettings<V>& s, bool stream) {
    const Pixel* const tag = nullptr;
    const float toWorking = workingScale(tag);
    typename V::I a, r, g, b;
    V::loadInts(in, a, r, g, b);
    const bool colorKept =
        Measure == kColorOff || ((Measure == MEASURE_VALUE || Measure == MEASURE_RGB) && NanFree &&
                                 V::above(largestInts<V>(r, g, b), s.unlimited) == 0);
    if (!colorKept) {
        typename V::F rw = workingFromInts<V>(r, toWorking);
        typename V::F gw = workingFromInts<V>(g, toWorking);
        typename V::F bw = workingFromInts<V>(b, toWorking);
        clampColorLanes<V, Measure, NanFree>(rw, gw, bw, s);
        r = intsFromWorking<V>(rw, tag);
        g = intsFromWorking<V>(gw, tag);
        b = intsFromWorking<V>(bw, tag);
    } else {
        r = untouchedInts<V>(r, tag);
        g = untouchedInts<V>(g, tag);
        b = untouchedInts<V>(b, tag);
    }
    if (AlphaClamped) {
        typename V::F aw = workingFromInts<V>(a, toWorking);
        clampAlphaLanes<V>(aw, s);
        a = intsFromWorking<V>(aw, tag);
    } else {
        a = untouchedInts<V>(a, tag);
    }
    V::storeInts(out, a, r, g, b, stream);
}

template <class V, int Measure, bool AlphaClamped, bool NanFree, class Pixel>
void clampVector(const Pixel* in, Pixel* out, const ClampLaneSettings<V>& s, bool stream) {
    if constexpr (kFloatPixel<Pixel>) {
        clampFloatVector<V, Measure, AlphaClamped>(in, out, s, stream);
    } else {
        clampIntegerVector<V, Measure, AlphaClamped, NanFree>(in, out, s, stream);
    }
}

// Whether the colour channels stay free of NaN through the colour clamp with rgbMax a finite number
// above the threshold. Channels of the integer depths enter as numbers from 0 to 2; the minimum of
// RGB keeps them numbers as rgbMax is one; a scaling factor rgbMax / m (m at least rgbMax, which
// is above 0) lies within 0 to 1; and the minimum makes no NaN unless rgbMin is one.
inline bool colorStaysNanFree(const ArgbPixelFloat*, const ClampSettings&) { return false; }
inline bool colorStaysNanFree(const RgbaPixelFloat*, const ClampSettings&) { return false; }

template <class Pixel>
bool colorStaysNanFree(const Pixel*, const ClampSettings& s) {
    const float threshold = s.rgbMin < 0.0f ? 0.0f : s.rgbMin;
    return s.rgbMin == s.rgbMin && s.rgbMax > threshold &&
           s.rgbMax < std::numeric_limits<float>::infinity();
}

// The largest channel value of an integer pixel whose working float is at most rgbMax, for a
// colour clamp with no NaN (see colorStaysNanFree) and a minimum at or below 0. A pixel whose
// channels are all at most that value keeps them through "Value" and "RGB": its measure is at most
// rgbMax, so the factor rgbMax / larger(m, rgbMax) is exactly 1 and the minimum of RGB keeps every
// channel, and the minimum moves no channel of 0 or more. Working floats keep the channel values'
// order, so the values found by halving are those below the first that exceeds rgbMax.
template <class Pixel>
std::int32_t largestUnlimitedChannel(const Pixel* tag, const ClampSettings& s) {
    if (!(s.rgbMin <= 0.0f) || !colorStaysNanFree(tag, s)) return -1;
    const float toWorking = workingScale(tag);
    std::int32_t within = 0;  // the working float of 0 is 0, below rgbMax
    std::int32_t beyond = std::int32_t{std::numeric_limits<decltype(Pixel::red)>::max()} + 1;
    while (beyond - within > 1) {
        const std::int32_t middle = within + (beyond - within) / 2;
        (static_cast<float>(middle) * toWorking <= s.rgbMax ? within : beyond) = middle;
    }
    return within;
}

// Clamps the longest run of whole vectors from the start of a row and returns how many pixels it
// took; the caller finishes the rest. With stream, out is aligned for streaming stores.
template <class V, int Measure, bool AlphaClamped, bool NanFree, class Pixel>
std::ptrdiff_t clampVectors(const Pixel* in, Pixel* out, std::ptrdiff_t count,
                            const ClampSettings& settings, bool stream) {
    ClampLaneSettings<V> s(settings);
    if constexpr (!kFloatPixel<Pixel> && NanFree &&
                  (Measure == MEASURE_VALUE || Measure == MEASURE_RGB)) {
        s.unlimited = largestUnlimitedChannel(in, settings);
    }
    std::ptrdiff_t x = 0;
    for (; count - x >= V::kWidth; x += V::kWidth) {
        clampVector<V, Measure, AlphaClamped, NanFree>(in + x, out + x, s, stream);
    }
    return x;
}

template <class V, int Measure, bool AlphaClamped, class Pixel>
std::ptrdiff_t clampVectorsForNan(const Pixel* in, Pixel* out, std::ptrdiff_t count,
                                  const ClampSettings& s, bool stream) {
    if (colorStaysNanFree(in, s)) {
        return clampVectors<V, Measure, AlphaClamped, true>(in, out, count, s, stream);
    }
    return clampVectors<V, Measure, AlphaClamped, false>(in, out, count, s, stream);
}

template <class V, int Measure, class Pixel>
std::ptrdiff_t clampVectorsForAlpha(const Pixel* in, Pixel* out, std::ptrdiff_t count,
                                    const ClampSettings& s, bool stream) {
    if (s.alphaEnabled) return clampVectorsForNan<V, Measure, true>(in, out, count, s, stream);
    return clampVectorsForNan<V, Measure, false>(in, out, count, s, stream);
}

// clampVectors with the measure and the clamps chosen at run time, once per row. Everything here
// is a template of the lane type, so a translation unit built for a wider unit shares no function
// with the baseline one.
template <class V, class Pixel>
std::ptrdiff_t clampVectorRun(const Pixel* in, Pixel* out, std::ptrdiff_t count,
                              const ClampSettings& s, bool stream) {
    if (!s.colorEnabled) return clampVectorsForAlpha<V, kColorOff>(in, out, count, s, stream);
    switch (s.measureMode) {
    case MEASURE_LIGHTNESS:
        return clampVectorsForAlpha<V, MEASURE_LIGHTNESS>(in, out, count, s, stream);
    case MEASURE_LUMA:
        return clampVectorsForAlpha<V, MEASURE_LUMA>(in, out, count, s, stream);
    case MEASURE_RGB:
        return clampVectorsForAlpha<V, MEASURE_RGB>(in, out, count, s, stream);
    case MEASURE_VALUE:
        return clampVectorsForAlpha<V, MEASURE_VALUE>(in, out, count, s, stream);
    default:
        return clampVectorsForAlpha<V, kNoMeasure>(in, out, count, s, stream);
    }
}

// The alpha composite around the clamp in one pass (composite_lanes::composite), the clamp's lanes
// as clampFloatVector works a vector of straight pixels.
template <class V, int Measure, bool AlphaClamped>
std::ptrdiff_t clampComposite(const RgbaPixelFloat* stored, const float* weight,
                              RgbaPixelFloat* out, std::ptrdiff_t count, Recombination way,
                              const ClampSettings& settings) {
    using F = typename V::F;
    const ClampLaneSettings<V> s(settings);
    return composite_lanes::composite<V>(stored, weight, out, count, way,
                                         [&s](F& r, F& g, F& b, F& a) {
                                             if (Measure != kColorOff)
                                                 clampColorLanes<V, Measure, false>(r, g, b, s);
                                             if (AlphaClamped) clampAlphaLanes<V>(a, s);
                                         });
}

template <class V, int Measure>
std::ptrdiff_t clampCompositeForAlpha(const RgbaPixelFloat* stored, const float* weight,
                                      RgbaPixelFloat* out, std::ptrdiff_t count, Recombination way,
                                      const ClampSettings& s) {
    if (s.alphaEnabled) return clampComposite<V, Measure, true>(stored, weight, out, count, way, s);
    return clampComposite<V, Measure, false>(stored, weight, out, count, way, s);
}

// clampComposite with the measure and the clamps chosen at run time, as clampVectorRun chooses;
// returns the pixels done, whole vectors of count.
template <class V>
std::ptrdiff_t clampCompositeRun(const RgbaPixelFloat* stored, const float* weight,
                                 RgbaPixelFloat* out, std::ptrdiff_t count, Recombination way,
                                 const ClampSettings& s) {
    if (!s.colorEnabled) {
        return clampCompositeForAlpha<V, kColorOff>(stored, weight, out, count, way, s);
    }
    switch (s.measureMode) {
    case MEASURE_LIGHTNESS:
        return clampCompositeForAlpha<V, MEASURE_LIGHTNESS>(stored, weight, out, count, way, s);
    case MEASURE_LUMA:
        return clampCompositeForAlpha<V, MEASURE_LUMA>(stored, weight, out, count, way, s);
    case MEASURE_RGB:
        return clampCompositeForAlpha<V, MEASURE_RGB>(stored, weight, out, count, way, s);
    case MEASURE_VALUE:
        return clampCompositeForAlpha<V, MEASURE_VALUE>(stored, weight, out, count, way, s);
    default:
        return clampCompositeForAlpha<V, kNoMeasure>(stored, weight, out, count, way, s);
    }
}

}  // namespace zqf
