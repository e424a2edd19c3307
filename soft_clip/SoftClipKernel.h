// The soft clip's RenderKernel: every pixel of the band through SoftClipPixel, from the input
// world to the same place of the output world, at the world's own depth.
#pragma once

#include "Bounds.h"
#include "HostApi.h"

namespace zqf {

void SoftClipKernel(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, int bitDepth,
                    const PF_ParamDef* params);

}  // namespace zqf
