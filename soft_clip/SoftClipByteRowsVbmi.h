// The 8-bit "RGB" table rows in AVX-512 VBMI byte permutes, built in a translation unit of their
// own for that unit. Present where the build can dispatch to them (ZQF_AVX512_VBMI_PATH); the
// caller asks the processor first.
#pragma once

#include "PixelTypes.h"

#include <cstddef>
#include <cstdint>

namespace zqf {

std::ptrdiff_t softClipRgbBytesVbmi(const ArgbPixel8* in, ArgbPixel8* out, std::ptrdiff_t count,
                                    const std::uint16_t* results);
std::ptrdiff_t softClipRgbBytesVbmi(const RgbaPixel8* in, RgbaPixel8* out, std::ptrdiff_t count,
                                    const std::uint16_t* results);

}  // namespace zqf
