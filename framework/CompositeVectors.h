// The alpha composite's vector passes (CompositeLanes.h) in the widest lanes the processor has.
// They take whole vectors: counts of pixels a multiple of kVectorPixels, which wholeVectors gives.
#pragma once

#include "PixelTypes.h"

#include <cstddef>

namespace zqf {

// Pixels in a vector of the widest lanes (AVX2's eight).
const std::ptrdiff_t kVectorPixels = 8;

inline std::ptrdiff_t wholeVectors(std::ptrdiff_t n) {
    return (n + kVectorPixels - 1) / kVectorPixels * kVectorPixels;
}

// straight[i] = stored[i] divided by its alpha where it has straight colour, else stored[i];
// divided[i] all ones where it had, else 0.
void unpremultiplyVectors(const RgbaPixelFloat* stored, RgbaPixelFloat* straight, float* divided,
                          std::ptrdiff_t count);

// out[i] = effect[i] (what the effect made of straight[i]) premultiplied again where
// premultiplied, blended with stored[i] by weight[i]. out may be effect.
void recombineVectors(const RgbaPixelFloat* stored, const RgbaPixelFloat* straight,
                      const float* divided, const RgbaPixelFloat* effect, const float* weight,
                      RgbaPixelFloat* out, std::ptrdiff_t count, bool premultiplied);

}  // namespace zqf
