// One pixel of the soft clip: red, green and blue pressed towards maximum by SoftClipCurve, either
// each on its own ("RGB") or through one measure of the colour whose curve value scales all three
// alike ("Lightness", "Luma", "Value"). Alpha is taken and never read or written.
#pragma once

#include "ColorMeasure.h"
#include "SoftClipCurve.h"

namespace zqf {

// A measure below this divides by it instead, so a near-black pixel is never divided by zero.
const float kDivisorFloor = 0.00001f;

// Rec. 601 luma weights in single precision, summed red, blue, then green.
constexpr LumaWeights kSoftClipLuma = {
    {ColorChannel::kRed, 0.299f}, {ColorChannel::kBlue, 0.114f}, {ColorChannel::kGreen, 0.587f}};

// measureMode is a MeasureMode; any other value leaves the pixel as it is. shape holds the knee's
// constants from softClipShapeFor, formed once by the caller for a whole band.
void SoftClipPixel(float& alpha, float& red, float& green, float& blue, int measureMode,
                   float maximum, const SoftClipShape& shape);

// The same, forming the knee's constants itself.
void SoftClipPixel(float& alpha, float& red, float& green, float& blue, int measureMode,
                   float maximum, float kneeSharpness);

}  // namespace zqf
