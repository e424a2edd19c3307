// "zqf-host curve MODULE OUTPUT.png": the effect's transfer curve, measured by rendering ramps
// through the module at 32 bits and drawn as a chart.
#pragma once

#include "CommandLine.h"
#include "CurvePlot.h"

namespace zqf {
namespace tool {

class EffectSession;

// Ramps from 0 to `range`, one row each: grey, pure red, pure green, pure blue.
const int kCurveSamples = 801;

// The four curves of the current settings, each the output's matching channel.
std::vector<Curve> measureCurves(EffectSession& session, const std::vector<float>& inputs);

int runCurve(const CurveOptions& options);

}  // namespace tool
}  // namespace zqf
