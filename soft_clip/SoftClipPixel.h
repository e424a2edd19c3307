// One pixel of the soft clip: red, green and blue pressed towards maximum by SoftClipCurve, either
// each on its own ("RGB") or through one measure of the colour whose curve value scales all three
// alike ("Lightness", "Luma", "Value"). Alpha is taken and never read or written.
#pragma once

namespace zqf {

// measureMode is a MeasureMode; any other value leaves the pixel as it is. exponent is
// SoftClipExponent(kneeSharpness), computed once by the caller for a whole band.
void SoftClipPixel(float& alpha, float& red, float& green, float& blue, int measureMode,
                   float maximum, float kneeSharpness, double exponent);

// The same, computing the exponent itself.
void SoftClipPixel(float& alpha, float& red, float& green, float& blue, int measureMode,
                   float maximum, float kneeSharpness);

}  // namespace zqf
