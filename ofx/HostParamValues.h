// The parameter values a render or an identity question is made with, read from the instance at
// the action's time and put in the core's convention: values[i] for params[i], then from
// values[paramCount] on those of the alpha conventions (kCompositeParams) in the same way.
#pragma once

#include "EffectCore.h"
#include "ofxImageEffect.h"

#include <vector>

namespace zqf {
namespace ofx {

std::vector<double> paramValues(const EffectCore& core, OfxImageEffectHandle instance,
                                OfxTime time);

}  // namespace ofx
}  // namespace zqf
