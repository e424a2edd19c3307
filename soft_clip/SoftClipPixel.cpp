#include "SoftClipPixel.h"

#include "Channels.h"
#include "MeasureMode.h"
#include "SoftClipCurve.h"

namespace zqf {

namespace {

// A measure below this divides by it instead, so a near-black pixel is never divided by zero.
const float kDivisorFloor = 0.00001f;

// Rec. 601 weights in single precision.
const float kLumaRed = 0.299f;
const float kLumaGreen = 0.587f;
const float kLumaBlue = 0.114f;

float curveOf(float x, float maximum, float kneeSharpness, double exponent) {
    return SoftClipCurve(static_cast<double>(x), static_cast<double>(maximum),
                         static_cast<double>(kneeSharpness), exponent);
}

float measureOf(int measureMode, float red, float green, float blue) {
    switch (measureMode) {
        case MEASURE_LIGHTNESS:
            return (largestOf(red, green, blue) + smallestOf(red, green, blue)) * 0.5f;
        case MEASURE_LUMA:
            return (red * kLumaRed + blue * kLumaBlue) + green * kLumaGreen;
        default:
            return largestOf(red, green, blue);
    }
}

}  // namespace

void SoftClipPixel(float& /*alpha*/, float& red, float& green, float& blue, int measureMode,
                   float maximum, float kneeSharpness, double exponent) {
    switch (measureMode) {
        case MEASURE_RGB:
            red = curveOf(red, maximum, kneeSharpness, exponent);
            green = curveOf(green, maximum, kneeSharpness, exponent);
            blue = curveOf(blue, maximum, kneeSharpness, exponent);
            return;
        case MEASURE_LIGHTNESS:
        case MEASURE_LUMA:
        case MEASURE_VALUE: {
            const float m = measureOf(measureMode, red, green, blue);
            // The curve hands a measure at or below zero back unchanged; dividing it by the floor
            // would multiply negative colour by up to 100000, so such a pixel is left alone. A NaN
            // measure fails this test and turns the colour NaN below.
            if (m <= 0.0f) return;
            const float c = curveOf(m, maximum, kneeSharpness, exponent);
            const float d = m >= kDivisorFloor ? m : kDivisorFloor;
            const float k = c / d;
            red *= k;
            green *= k;
            blue *= k;
            return;
        }
        default:
            return;
    }
}

void SoftClipPixel(float& alpha, float& red, float& green, float& blue, int measureMode,
                   float maximum, float kneeSharpness) {
    SoftClipPixel(alpha, red, green, blue, measureMode, maximum, kneeSharpness,
                  SoftClipExponent(static_cast<double>(kneeSharpness)));
}

}  // namespace zqf
