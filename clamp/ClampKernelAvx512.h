// The clamp's alpha composite in one pass on AVX-512, built in a translation unit of its own for
// that unit. Present where the build can dispatch to it (ZQF_AVX512_PATH); the caller asks the
// processor first.
#pragma once

#include "ClampSettings.h"
#include "CompositeVectors.h"
#include "PixelTypes.h"

#include <cstddef>

namespace zqf {

// The alpha composite around the clamp in one pass over the first whole sixteens of count working
// pixels; returns how many. A recombination that streams needs out on a 64-byte line.
std::ptrdiff_t clampCompositeAvx512(const RgbaPixelFloat* stored, const float* weight,
                                    RgbaPixelFloat* out, std::ptrdiff_t count, Recombination way,
                                    const ClampSettings& s);

}  // namespace zqf
