// The soft clip's RenderKernel: softClipImage (SoftClipImage.h) from the input world to the output
// world at the world's own depth, with the settings of the checked-out parameter records.
#pragma once

#include "Bounds.h"
#include "HostApi.h"
#include "SoftClipSettings.h"

namespace zqf {

// The settings of a block of checked-out parameter records.
SoftClipSettings softClipSettingsOf(const PF_ParamDef* params);

void SoftClipKernel(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, int bitDepth,
                    const PF_ParamDef* params);

// SoftClipKernel with settings of the caller's, for the tests to choose the rows' lanes
// (SoftClipSettings::avx2Rows, avx512Rows and byteRowsVbmi, true only where avx2Available(),
// avx512Available() and avx512VbmiAvailable() are).
void softClipKernelWith(const SoftClipSettings& s, Bounds band, const PF_LayerDef* input,
                        PF_LayerDef* output, int bitDepth);

}  // namespace zqf
