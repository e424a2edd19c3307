// What SmartRender runs in the effect's place when global setup never ran in the module: the
// input's grey level in green and blue, red at full strength, the input's alpha. A frame that
// shows it tells the user the host skipped global setup.
#pragma once

#include "Bounds.h"
#include "HostApi.h"

namespace zqf {

void DiagnosticFill(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, int bitDepth);

}  // namespace zqf
