#include "SoftClipPixel.h"

#include "ColorMeasure.h"
#include "MeasureMode.h"
#include "ScaledChannel.h"
#include "SoftClipCurve.h"

namespace zqf {

namespace {

float curveOf(float x, float maximum, const SoftClipShape& shape) {
    return SoftClipCurve(static_cast<double>(x), static_cast<double>(maximum), shape);
}

}  // namespace

void SoftClipPixel(float& /*alpha*/, float& red, float& green, float& blue, int measureMode,
                   float maximum, const SoftClipShape& shape) {
    switch (measureMode) {
    case MEASURE_RGB:
        red = curveOf(red, maximum, shape);
        green = curveOf(green, maximum, shape);
        blue = curveOf(blue, maximum, shape);
        return;
    case MEASURE_LIGHTNESS:
    case MEASURE_LUMA:
    case MEASURE_VALUE: {
        const float m = colorMeasure(measureMode, red, green, blue, kSoftClipLuma);
        // The curve hands a measure at or below zero back unchanged; dividing it by the floor
        // would multiply negative colour by up to 100000, so such a pixel is left alone. A NaN
        // measure fails this test and turns the colour NaN below.
        if (m <= 0.0f) return;
        const float c = curveOf(m, maximum, shape);
        const float d = m >= kDivisorFloor ? m : kDivisorFloor;
        const float k = c / d;
        red = scaledChannel(red, k, c);
        green = scaledChannel(green, k, c);
        blue = scaledChannel(blue, k, c);
        return;
    }
    default:
        return;
    }
}

void SoftClipPixel(float& alpha, float& red, float& green, float& blue, int measureMode,
                   float maximum, float kneeSharpness) {
    SoftClipPixel(alpha, red, green, blue, measureMode, maximum,
                  softClipShapeFor(static_cast<double>(kneeSharpness)));
}

}  // namespace zqf
