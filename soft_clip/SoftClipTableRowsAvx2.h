// The 8- and 16-bit table rows' AVX2 vectors (SoftClipTableRows.h), built in a translation unit of
// their own for that unit. Present where the build can dispatch to them (ZQF_AVX2_PATH); the caller
// asks the processor first.
#pragma once

#include "PixelTypes.h"

#include <cstddef>
#include <cstdint>

namespace zqf {

std::ptrdiff_t softClipRgbVectorsAvx2(const ArgbPixel8* in, ArgbPixel8* out, std::ptrdiff_t count,
                                      const std::uint16_t* results);
std::ptrdiff_t softClipRgbVectorsAvx2(const ArgbPixel16* in, ArgbPixel16* out, std::ptrdiff_t count,
                                      const std::uint16_t* results);
std::ptrdiff_t softClipRgbVectorsAvx2(const RgbaPixel8* in, RgbaPixel8* out, std::ptrdiff_t count,
                                      const std::uint16_t* results);
std::ptrdiff_t softClipRgbVectorsAvx2(const RgbaPixel16* in, RgbaPixel16* out, std::ptrdiff_t count,
                                      const std::uint16_t* results);

std::ptrdiff_t softClipValueVectorsAvx2(const ArgbPixel8* in, ArgbPixel8* out, std::ptrdiff_t count,
                                        const float* factors, bool stream);
std::ptrdiff_t softClipValueVectorsAvx2(const ArgbPixel16* in, ArgbPixel16* out,
                                        std::ptrdiff_t count, const float* factors, bool stream);
std::ptrdiff_t softClipValueVectorsAvx2(const RgbaPixel8* in, RgbaPixel8* out, std::ptrdiff_t count,
                                        const float* factors, bool stream);
std::ptrdiff_t softClipValueVectorsAvx2(const RgbaPixel16* in, RgbaPixel16* out,
                                        std::ptrdiff_t count, const float* factors, bool stream);

}  // namespace zqf
