// The settings of one soft clip kernel call, formed from the parameter values once and handed to
// every row.
#pragma once

#include "SoftClipCurve.h"
#include "SoftClipCurves.h"

namespace zqf {

struct SoftClipSettings {
    int measureMode;
    float maximum;
    SoftClipShape shape;  // the knee's exponent and its reciprocal, once for the whole band
    SoftClipCurveCall curve;
    SoftClipCurvePath path;
    // The rows around the curve (SoftClipRowsAvx2.h) and the 8- and 16-bit table rows
    // (SoftClipTableRowsAvx2.h) run in AVX2 lanes.
    bool avx2Rows;
    // The 8- and 16-bit "Value" table rows run in AVX-512 lanes (SoftClipTableRowsAvx512.h).
    bool avx512Rows;
    // The 8-bit "RGB" table rows look bytes up by AVX-512 VBMI permutes (SoftClipByteRowsVbmi.h).
    bool byteRowsVbmi;
};

// From the parameter values of EffectCore.h: the mode, "Maximum" and "Knee Sharpness", each
// narrowed to float, and the fastest lanes of this processor.
SoftClipSettings softClipSettingsFromValues(const double* values);

}  // namespace zqf
