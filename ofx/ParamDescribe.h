// The effect's parameters, defined on a context descriptor from the core's description.
#pragma once

#include "EffectCore.h"
#include "ofxImageEffect.h"

namespace zqf {
namespace ofx {

void defineParams(const EffectCore& core, OfxImageEffectHandle descriptor);

}  // namespace ofx
}  // namespace zqf
