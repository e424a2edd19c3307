// Between the core's parameter description, which follows the AE effect's conventions, and OFX's:
// a checkbox is on when its value is above 0 and an OFX boolean when it is not 0; a popup counts
// its choices from 1, an OFX choice from 0; a slider's unbounded side is an infinite float, an OFX
// double parameter's the largest double (what an unset minimum or maximum holds in OFX hosts).
#pragma once

namespace zqf {
namespace ofx {

// OFX defaults from the core's.
int booleanDefault(double dephault);
int choiceDefault(double dephault);
// kOfxParamPropMin / kOfxParamPropMax from a slider's valid range.
double rangeLimit(float limit);
// kOfxParamPropIncrement: one step in the last decimal the slider shows.
double increment(int precision);

// The core's values (its params[i] value convention) from what the host hands over at render.
// Values outside a range pass unchanged: the core takes them as the AE effect does.
double booleanValue(int value);
double choiceValue(int index);

}  // namespace ofx
}  // namespace zqf
