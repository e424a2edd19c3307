// The alpha composite's vector passes in AVX2 lanes, for processors that have them
// (CompositeLanes.h; avx2Available()).
#pragma once

#include "CompositeVectors.h"
#include "KeptPixels.h"
#include "PixelTypes.h"

#include <cstddef>

namespace zqf {

std::ptrdiff_t unpremultiplyAvx2(const RgbaPixelFloat* s, RgbaPixelFloat* u, float* divided,
                                 std::ptrdiff_t count);
std::ptrdiff_t recombineAvx2(const RgbaPixelFloat* s, const RgbaPixelFloat* u, const float* divided,
                             const RgbaPixelFloat* e, const float* weight, RgbaPixelFloat* out,
                             std::ptrdiff_t count, Recombination way);

// copyKept's whole 32-byte blocks.
std::size_t copyKeptAvx2(const KeptTest& test, const char* in, char* out, std::size_t bytes,
                         bool stream);

}  // namespace zqf
