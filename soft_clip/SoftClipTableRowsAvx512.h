// The 8- and 16-bit "Value" table rows' AVX-512 vectors (SoftClipTableRows.h), built in a
// translation unit of their own for that unit. Present where the build can dispatch to them
// (ZQF_AVX512_PATH); the caller asks the processor first. "RGB" keeps its AVX2 rows, which look up
// bytes by shuffles or channels by plain loads rather than by gathers.
#pragma once

#include "HostApi.h"

#include <cstddef>

namespace zqf {

std::ptrdiff_t softClipValueVectorsAvx512(const PF_Pixel8* in, PF_Pixel8* out, std::ptrdiff_t count,
                                          const float* factors);
std::ptrdiff_t softClipValueVectorsAvx512(const PF_Pixel16* in, PF_Pixel16* out,
                                          std::ptrdiff_t count, const float* factors);

}  // namespace zqf
