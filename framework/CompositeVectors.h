// The alpha composite's vector passes (CompositeLanes.h) in the widest lanes the processor has.
// They take whole vectors: counts of pixels a multiple of kVectorPixels, which wholeVectors gives.
#pragma once

#include "PixelTypes.h"

#include <cstddef>
#include <cstdint>

namespace zqf {

// Pixels in the vectors every path takes whole: AVX2's eight (AVX-512's sixteen leave at most eight
// of a count to AVX2's).
const std::ptrdiff_t kVectorPixels = 8;

inline std::ptrdiff_t wholeVectors(std::ptrdiff_t n) {
    return (n + kVectorPixels - 1) / kVectorPixels * kVectorPixels;
}

// straight[i] = stored[i] divided by its alpha where it has straight colour, else stored[i];
// divided[i] all ones where it had, else 0.
void unpremultiplyVectors(const RgbaPixelFloat* stored, RgbaPixelFloat* straight, float* divided,
                          std::ptrdiff_t count);

// How recombineVectors puts a pixel together.
struct Recombination {
    bool premultiplied;  // multiply the effect's colour by its alpha again
    bool blended;        // blend with the stored pixel by the weights; without, every weight is 1
    bool stream;         // write out with streaming stores: out is aligned to 32 bytes
};

// Whether vectors of AVX-512 can write out as way says: its streaming stores need out on a 64-byte
// line, where AVX2's take every row that streams.
inline bool widestStoresFit(const void* out, Recombination way) {
    return !way.stream || reinterpret_cast<std::uintptr_t>(out) % 64 == 0;
}

// out[i] = effect[i] (what the effect made of straight[i]) premultiplied again and blended with
// stored[i] by weight[i], as way says (weight is not read unblended). out may be effect or
// stored.
void recombineVectors(const RgbaPixelFloat* stored, const RgbaPixelFloat* straight,
                      const float* divided, const RgbaPixelFloat* effect, const float* weight,
                      RgbaPixelFloat* out, std::ptrdiff_t count, Recombination way);

}  // namespace zqf
