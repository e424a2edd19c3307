// The alpha composite's vector passes in AVX-512 lanes, sixteen pixels at a time, for processors
// that have them (CompositeLanes.h; avx512Available()).
#pragma once

#include "CompositeVectors.h"
#include "PixelTypes.h"

#include <cstddef>

namespace zqf {

// As unpremultiplyVectors and recombineVectors over the first whole sixteens of count pixels;
// return how many. A recombination that streams needs out on a 64-byte line.
std::ptrdiff_t unpremultiplyAvx512(const RgbaPixelFloat* s, RgbaPixelFloat* u, float* divided,
                                   std::ptrdiff_t count);
std::ptrdiff_t recombineAvx512(const RgbaPixelFloat* s, const RgbaPixelFloat* u,
                               const float* divided, const RgbaPixelFloat* e, const float* weight,
                               RgbaPixelFloat* out, std::ptrdiff_t count, Recombination way);

}  // namespace zqf
