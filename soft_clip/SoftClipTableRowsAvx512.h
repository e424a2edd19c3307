// The 8- and 16-bit "Value" table rows' AVX-512 vectors (SoftClipTableRows.h), built in a
// translation unit of their own for that unit. Present where the build can dispatch to them
// (ZQF_AVX512_PATH); the caller asks the processor first. "RGB" keeps its AVX2 rows, which look up
// bytes by shuffles or channels by plain loads rather than by gathers.
#pragma once

#include "PixelTypes.h"

#include <cstddef>

namespace zqf {

std::ptrdiff_t softClipValueVectorsAvx512(const ArgbPixel8* in, ArgbPixel8* out,
                                          std::ptrdiff_t count, const float* factors, bool stream);
std::ptrdiff_t softClipValueVectorsAvx512(const ArgbPixel16* in, ArgbPixel16* out,
                                          std::ptrdiff_t count, const float* factors, bool stream);
std::ptrdiff_t softClipValueVectorsAvx512(const RgbaPixel8* in, RgbaPixel8* out,
                                          std::ptrdiff_t count, const float* factors, bool stream);
std::ptrdiff_t softClipValueVectorsAvx512(const RgbaPixel16* in, RgbaPixel16* out,
                                          std::ptrdiff_t count, const float* factors, bool stream);

}  // namespace zqf
