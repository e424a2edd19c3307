// The factor tables' pixels in AVX2 lanes, eight at a time, for processors that have them
// (avx2Available()).
#pragma once

#include "FactorTables.h"

#include <cstddef>
#include <cstdint>

namespace zqf {

// Scales the first whole eights of count pixels as scaleByFactors does; returns how many.
std::ptrdiff_t scaleByFactorsAvx2(const FactorTable& table, const std::uint8_t* in,
                                  const float* weights, std::uint8_t* out, std::ptrdiff_t count);
std::ptrdiff_t scaleByFactorsAvx2(const FactorTable& table, const std::uint16_t* in,
                                  const float* weights, std::uint16_t* out, std::ptrdiff_t count);

}  // namespace zqf
