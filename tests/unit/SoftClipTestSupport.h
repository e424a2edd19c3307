// Comparisons the soft clip tests share.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace zqf {
namespace test {

// Reference curve values are stated to seven significant digits, so a result is right when it
// lies within half a unit of the seventh digit of the stated value.
inline ::testing::AssertionResult matchesSevenDigits(double actual, double stated) {
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(stated))) - 6.0);
    if (std::fabs(actual - stated) <= 0.5 * unit) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " differs from " << stated << " in its first seven digits";
}

inline std::uint32_t bitsOf(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

inline std::uint64_t bitsOf(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

}  // namespace test
}  // namespace zqf
