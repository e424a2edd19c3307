// The soft clip's curve rows (SoftClipRows.h) in AVX2 lanes, built in a translation unit of their
// own for AVX2. Present where the build can dispatch to them (ZQF_AVX2_PATH); the caller asks the
// processor.
#pragma once

#include "PixelTypes.h"
#include "SoftClipSettings.h"

#include <cstddef>

namespace zqf {

void softClipCurveRowAvx2(const ArgbPixel8* in, ArgbPixel8* out, std::ptrdiff_t count,
                          const SoftClipSettings& s);
void softClipCurveRowAvx2(const ArgbPixel16* in, ArgbPixel16* out, std::ptrdiff_t count,
                          const SoftClipSettings& s);
void softClipCurveRowAvx2(const RgbaPixel8* in, RgbaPixel8* out, std::ptrdiff_t count,
                          const SoftClipSettings& s);
void softClipCurveRowAvx2(const RgbaPixel16* in, RgbaPixel16* out, std::ptrdiff_t count,
                          const SoftClipSettings& s);
void softClipCurveRowAvx2(const ArgbPixelFloat* in, ArgbPixelFloat* out, std::ptrdiff_t count,
                          const SoftClipSettings& s);
void softClipCurveRowAvx2(const RgbaPixelFloat* in, RgbaPixelFloat* out, std::ptrdiff_t count,
                          const SoftClipSettings& s);

}  // namespace zqf
