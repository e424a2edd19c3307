// The clamp effect's render kernel: every pixel of the band converted to working floats, limited
// by ClampPixel and written back at the world's depth.
#pragma once

#include "Bounds.h"
#include "HostApi.h"

namespace zqf {

void ClampKernel(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, int bitDepth,
                 const PF_ParamDef* params);

}  // namespace zqf
