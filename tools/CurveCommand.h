// "zqf-host curve MODULE OUTPUT.png": the effect's transfer curve, measured by rendering ramps
// through either edition at 32 bits and drawn as a chart.
#pragma once

#include "CommandLine.h"
#include "CurvePlot.h"

namespace zqf {
namespace tool {

class Edition;
class EffectSession;

// Ramps from 0 to `range`, one row each: grey, pure red, pure green, pure blue.
const int kCurveSamples = 801;

// A ramp's colour at input 1 and the output channel drawn against the input (0 red, 1 green,
// 2 blue).
struct RampSpec {
    const char* label;
    std::array<float, 3> colorAtOne;
    int drawnChannel;
    std::array<float, 3> lineColor;
};

// Grey, red, green and blue, each drawn in its own channel (red for grey).
extern const RampSpec kChannelRamps[4];
// Red three times and blue half the green, drawn in green: a colour on which the measures of a
// popup (Lightness, Luma, RGB, Value) all differ, where on grey they coincide.
extern const RampSpec kWarmRamp;

// One curve per ramp for the current settings, all rendered at once, through an edition or an
// AE module's session.
std::vector<Curve> measureRamps(Edition& edition, const std::vector<float>& inputs,
                                const std::vector<RampSpec>& ramps);
std::vector<Curve> measureRamps(EffectSession& session, const std::vector<float>& inputs,
                                const std::vector<RampSpec>& ramps);

// The line colour of sweep value i of n: a fixed palette up to its size, beyond it hues spread
// around the wheel, so no two values share a colour.
std::array<float, 3> sweepColor(std::size_t i, std::size_t n);

// The four curves of kChannelRamps.
std::vector<Curve> measureCurves(Edition& edition, const std::vector<float>& inputs);
std::vector<Curve> measureCurves(EffectSession& session, const std::vector<float>& inputs);

int runCurve(const CurveOptions& options);

}  // namespace tool
}  // namespace zqf
