// The pair tables' lookups in AVX-512 lanes, sixteen pixels at a time, for processors with VBMI's
// byte permutes (avx512VbmiAvailable()).
#pragma once

#include "PairTables.h"

#include <cstddef>
#include <cstdint>

namespace zqf {

// Looks up the first whole sixteens of count pixels as lookUpPairs does; returns how many.
std::ptrdiff_t lookUpPairsVbmi(const PairTable& table, const char* in, const std::uint8_t* rows,
                               char* out, std::ptrdiff_t count);

}  // namespace zqf
