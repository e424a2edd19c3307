// A chunk's RGBA bytes and shorts into working floats and back in AVX-512 lanes, four pixels at a
// time, for processors that have them (avx512Available()): the composite's own rule, the channel
// times the single-precision reciprocal of white in, x times white plus 0.5 limited to 0 and
// white with the fraction cut off out.
#pragma once

#include "PixelTypes.h"

#include <cstddef>
#include <cstdint>

namespace zqf {

// Each converts the first whole fours of n pixels of four channels; returns how many.
std::ptrdiff_t enterChunkAvx512(const std::uint8_t* in, RgbaPixelFloat* w, std::ptrdiff_t n);
std::ptrdiff_t enterChunkAvx512(const std::uint16_t* in, RgbaPixelFloat* w, std::ptrdiff_t n);
std::ptrdiff_t leaveChunkAvx512(const RgbaPixelFloat* w, std::uint8_t* out, std::ptrdiff_t n);
std::ptrdiff_t leaveChunkAvx512(const RgbaPixelFloat* w, std::uint16_t* out, std::ptrdiff_t n);

}  // namespace zqf
