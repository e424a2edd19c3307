// Limits one pixel's working floats in place: the colour maximum by the chosen measure, then the
// colour minimum, then alpha. Every comparison is written so that NaN takes the documented path.
#pragma once

#include "ColorMeasure.h"
#include "MeasureMode.h"
#include "ScaledChannel.h"

namespace zqf {

// Rec. 709 luma weights in single precision, summed green, red, then blue.
constexpr LumaWeights kClampLuma = {
    {ColorChannel::kGreen, 0.7152f}, {ColorChannel::kRed, 0.2126f}, {ColorChannel::kBlue, 0.0722f}};

inline void ClampPixel(float& alpha, float& red, float& green, float& blue, bool colorEnabled,
                       int measureMode, float rgbMin, float rgbMax, bool alphaEnabled,
                       float alphaMin, float alphaMax) {
    if (colorEnabled) {
        if (measureMode == MEASURE_RGB) {
            // Not less than the maximum, NaN included, becomes the maximum.
            if (!(red < rgbMax)) red = rgbMax;
            if (!(green < rgbMax)) green = rgbMax;
            if (!(blue < rgbMax)) blue = rgbMax;
        } else if (measureMode == MEASURE_LIGHTNESS || measureMode == MEASURE_LUMA ||
                   measureMode == MEASURE_VALUE) {
            // A measure at or below the threshold never scales, so black is never divided by 0.
            const float measure = colorMeasure(measureMode, red, green, blue, kClampLuma);
            const float threshold = rgbMin < 0.0f ? 0.0f : rgbMin;
            if (measure > threshold && measure >= rgbMax) {
                const float factor = rgbMax / measure;
                red = scaledChannel(red, factor, rgbMax);
                green = scaledChannel(green, factor, rgbMax);
                blue = scaledChannel(blue, factor, rgbMax);
            }
        }
        // The minimum comes last and wins over a lower maximum; NaN stays.
        if (red <= rgbMin) red = rgbMin;
        if (green <= rgbMin) green = rgbMin;
        if (blue <= rgbMin) blue = rgbMin;
    }
    if (alphaEnabled) {
        if (alpha <= alphaMin) alpha = alphaMin;
        if (alpha >= alphaMax) alpha = alphaMax;
    }
}

}  // namespace zqf
