// The soft clip's RenderKernel: every pixel of the band as SoftClipPixel gives it, bit for bit,
// from the input world to the same place of the output world, at the world's own depth. The
// curve is evaluated in vectors (softClipCurves), at 8 and 16 bits in "RGB" and "Value" once per
// channel value and call, in the default floating-point environment whatever the caller's.
#pragma once

#include "Bounds.h"
#include "HostApi.h"
#include "SoftClipSettings.h"

namespace zqf {

void SoftClipKernel(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, int bitDepth,
                    const PF_ParamDef* params);

// SoftClipKernel with settings of the caller's, for the tests to choose the rows' lanes
// (SoftClipSettings::avx2Rows and avx512Rows, true only where avx2Available() and
// avx512Available() are).
void softClipKernelWith(const SoftClipSettings& s, Bounds band, const PF_LayerDef* input,
                        PF_LayerDef* output, int bitDepth);

}  // namespace zqf
