// One pixel of the soft clip: red, green and blue pressed towards maximum by SoftClipCurve, either
// each on its own ("RGB") or through one measure of the colour whose curve value scales all three
// alike ("Lightness", "Luma", "Value"). Alpha is taken and never read or written.
#pragma once

#include "SoftClipCurve.h"

namespace zqf {

// A measure below this divides by it instead, so a near-black pixel is never divided by zero.
const float kDivisorFloor = 0.00001f;

// Rec. 601 weights in single precision.
const float kSoftClipLumaRed = 0.299f;
const float kSoftClipLumaGreen = 0.587f;
const float kSoftClipLumaBlue = 0.114f;

// measureMode is a MeasureMode; any other value leaves the pixel as it is. shape holds the knee's
// constants from SoftClipShapeFor, formed once by the caller for a whole band.
void SoftClipPixel(float& alpha, float& red, float& green, float& blue, int measureMode,
                   float maximum, const SoftClipShape& shape);

// The same with only the exponent, SoftClipExponent(kneeSharpness), computed by the caller.
void SoftClipPixel(float& alpha, float& red, float& green, float& blue, int measureMode,
                   float maximum, float kneeSharpness, double exponent);

// The same, computing the exponent itself.
void SoftClipPixel(float& alpha, float& red, float& green, float& blue, int measureMode,
                   float maximum, float kneeSharpness);

}  // namespace zqf
