// The pair tables' lookups in AVX2 lanes, eight pixels at a time, for processors that have them
// (avx2Available()).
#pragma once

#include "PairTables.h"

#include <cstddef>
#include <cstdint>

namespace zqf {

// Looks up the first whole eights of count pixels as lookUpPairs does; returns how many.
std::ptrdiff_t lookUpPairsAvx2(const PairTable& table, const char* in, const std::uint8_t* rows,
                               char* out, std::ptrdiff_t count);

}  // namespace zqf
