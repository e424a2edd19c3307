// The clamp's settings from its parameter values (EffectCore.h's values array).
#pragma once

#include "ClampSettings.h"

namespace zqf {

ClampSettings clampSettingsFromValues(const double* values);

}  // namespace zqf
