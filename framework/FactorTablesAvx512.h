// The factor tables' pixels in AVX-512 lanes, sixteen at a time, for processors that have them
// (avx512Available()).
#pragma once

#include "FactorTables.h"

#include <cstddef>
#include <cstdint>

namespace zqf {

// Scales the first whole sixteens of count pixels as scaleByFactors does; returns how many. With
// stream, out lies on a 64-byte line and is written with streaming stores.
std::ptrdiff_t scaleByFactorsAvx512(const FactorTable& table, const std::uint8_t* in,
                                    const float* weights, std::uint8_t* out, std::ptrdiff_t count,
                                    bool stream);
std::ptrdiff_t scaleByFactorsAvx512(const FactorTable& table, const std::uint16_t* in,
                                    const float* weights, std::uint16_t* out, std::ptrdiff_t count,
                                    bool stream);

}  // namespace zqf
