// The soft clip's curve rows (SoftClipRows.h) in AVX2 lanes, built in a translation unit of their
// own for AVX2. Present where the build can dispatch to them (ZQF_AVX2_PATH); the caller asks the
// processor.
#pragma once

#include "HostApi.h"
#include "SoftClipSettings.h"

#include <cstddef>

namespace zqf {

void softClipCurveRowAvx2(const PF_Pixel8* in, PF_Pixel8* out, std::ptrdiff_t count,
                          const SoftClipSettings& s);
void softClipCurveRowAvx2(const PF_Pixel16* in, PF_Pixel16* out, std::ptrdiff_t count,
                          const SoftClipSettings& s);
void softClipCurveRowAvx2(const PF_PixelFloat* in, PF_PixelFloat* out, std::ptrdiff_t count,
                          const SoftClipSettings& s);

}  // namespace zqf
