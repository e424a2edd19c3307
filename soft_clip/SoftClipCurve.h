// The soft clip transfer curve: y = M * tanh((x / M)^p)^(1 / p) with p = tan(s * pi / 2), in double
// precision with the C library's tan, tanh and pow, rounded to single precision at the end. Values
// at or below zero (and NaN) pass unchanged; s of 1 or more is a hard clip at M.
#pragma once

namespace zqf {

// The exponent p for a knee sharpness. It depends on the knee alone, so a kernel computes it once
// per call and hands it to every evaluation.
double softClipExponent(double kneeSharpness);

// The knee's constants for many evaluations: the exponent and its reciprocal, formed once per
// kernel call so that no evaluation repeats the tangent or the division 1 / p.
struct SoftClipShape {
    double kneeSharpness;
    double exponent;
    double inverseExponent;
};

SoftClipShape softClipShapeFor(double kneeSharpness);

// The curve with the knee's constants from softClipShapeFor.
float SoftClipCurve(double x, double maximum, const SoftClipShape& shape);

// The curve forming the knee's constants itself; the same result as the form above.
float SoftClipCurve(double x, double maximum, double kneeSharpness);

}  // namespace zqf
