// The settings of one soft clip kernel call, read from the parameter records once and handed to
// every row.
#pragma once

#include "HostApi.h"
#include "SoftClipCurve.h"
#include "SoftClipCurves.h"

namespace zqf {

struct SoftClipSettings {
    int measureMode;
    float maximum;
    SoftClipShape shape;  // the knee's exponent and its reciprocal, once for the whole band
    SoftClipCurveCall curve;
    SoftClipCurvePath path;
    bool avx2Rows;  // the rows around the curve run in AVX2 lanes (SoftClipRowsAvx2.h)
};

SoftClipSettings softClipSettingsOf(const PF_ParamDef* params);

}  // namespace zqf
