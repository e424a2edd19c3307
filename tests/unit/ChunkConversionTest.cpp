// The AVX-512 chunk conversions give the composite's rule for every stored value on the way in and
// for every kind of working float on the way out (negative, above white, halfway between levels,
// NaN and infinite), at 8 and 16 bits, as the scalar conversions give it.
#include "CompositeRenders.h"
#include "PixelConversion.h"
#include "WideLanes.h"

#include <gtest/gtest.h>

#ifdef ZQF_AVX512_PATH
#include "ChunkConversionAvx512.h"
#endif

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

#ifdef ZQF_AVX512_PATH
using zqf::RgbaPixelFloat;

template <class Sample>
float working(Sample c) {
    return sizeof(Sample) == 1 ? zqf::workingFromChannel8(static_cast<std::uint8_t>(c))
                               : zqf::workingFromFullRange16(static_cast<std::uint16_t>(c));
}

template <class Sample>
Sample stored(float x) {
    return sizeof(Sample) == 1 ? static_cast<Sample>(zqf::channel8FromWorking(x))
                               : static_cast<Sample>(zqf::fullRange16FromWorking(x));
}

// Every stored value in, and out again; then floats of every kind out. 4 x 16387 samples leave
// three pixels past the last whole four.
template <class Sample>
void expectTheRule() {
    const std::size_t values = std::size_t{1} << (8 * sizeof(Sample));
    const std::ptrdiff_t n = 16387;
    std::vector<Sample> in(4 * n);
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = static_cast<Sample>(i % values);
    std::vector<RgbaPixelFloat> w(n);
    const std::ptrdiff_t entered = zqf::enterChunkAvx512(in.data(), w.data(), n);
    EXPECT_EQ(entered, n - n % 4);
    for (std::ptrdiff_t i = 0; i < entered; ++i) {
        const float* c = &w[i].red;
        for (int k = 0; k < 4; ++k) {
            const float expected = working(in[4 * i + k]);
            ASSERT_EQ(std::memcmp(&c[k], &expected, sizeof expected), 0) << "pixel " << i;
        }
    }
    std::mt19937 random(41);
    for (std::ptrdiff_t i = entered / 2; i < n; ++i) {
        for (float* c : {&w[i].red, &w[i].green, &w[i].blue, &w[i].alpha}) {
            // Halfway between levels, beyond them, or anything.
            const float level = static_cast<float>(random() % (values + 2)) - 1.0f;
            *c = random() % 2 ? zqf::test::specialFloat(random)
                              : (level + 0.5f) / static_cast<float>(values - 1);
        }
    }
    std::vector<Sample> out(4 * n);
    const std::ptrdiff_t left = zqf::leaveChunkAvx512(w.data(), out.data(), n);
    EXPECT_EQ(left, n - n % 4);
    for (std::ptrdiff_t i = 0; i < left; ++i) {
        const float* c = &w[i].red;
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(out[4 * i + k], stored<Sample>(c[k])) << "pixel " << i << " channel " << k;
        }
    }
}

#endif

TEST(ChunkConversion, Avx512GivesTheRule) {
    if (!zqf::avx512Available()) GTEST_SKIP() << "no AVX-512 on this processor or in this build";
#ifdef ZQF_AVX512_PATH
    expectTheRule<std::uint8_t>();
    expectTheRule<std::uint16_t>();
#endif
}

}  // namespace
