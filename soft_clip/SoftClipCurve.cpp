#include "SoftClipCurve.h"

#include <cmath>

namespace zqf {

namespace {

// One unit in the last place below the double nearest pi/2 (bits 0x3FF921FB54442D17). With it a
// knee of 0.5 gives p = 0.9999999999999997, and the curve's values are defined by that constant.
const double kQuarterTurn = 1.5707963267948963;

}  // namespace

double softClipExponent(double kneeSharpness) { return std::tan(kneeSharpness * kQuarterTurn); }

SoftClipShape softClipShapeFor(double kneeSharpness) {
    const double exponent = softClipExponent(kneeSharpness);
    const SoftClipShape shape = {kneeSharpness, exponent, 1.0 / exponent};
    return shape;
}

float SoftClipCurve(double x, double maximum, const SoftClipShape& shape) {
    if (!(x > 0.0)) return static_cast<float>(x);
    if (shape.kneeSharpness >= 1.0) {
        // The hard clip compares in single precision, the precision of the pixel it returns to.
        const float xf = static_cast<float>(x);
        const float mf = static_cast<float>(maximum);
        return mf >= xf ? xf : mf;
    }
    const double u = x / maximum;
    const double t = std::pow(u, shape.exponent);
    const double h = std::tanh(t);
    const double r = std::pow(h, shape.inverseExponent);
    return static_cast<float>(r * maximum);
}

float SoftClipCurve(double x, double maximum, double kneeSharpness) {
    return SoftClipCurve(x, maximum, softClipShapeFor(kneeSharpness));
}

}  // namespace zqf
