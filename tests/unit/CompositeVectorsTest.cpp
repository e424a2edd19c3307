// The alpha composite's vector passes in the widest lanes (AVX-512's, then AVX2's for the pixels
// left, or AVX2's alone) give the bits of the SSE2 passes, the baseline every processor runs, for
// pixels full of the values the division and the multiplication must take care of: zero, negative,
// tiny, huge, NaN and infinite colour and alpha, effects that keep a channel and ones that change
// it, weights at, between and beyond 0 and 1.
#include "CompositeLanes.h"
#include "CompositeRenders.h"
#include "CompositeVectors.h"
#include "SimdSse2.h"
#include "WideLanes.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using zqf::Recombination;
using zqf::RgbaPixelFloat;
using zqf::Sse2Lanes;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const std::ptrdiff_t kCount = 4096;

std::vector<RgbaPixelFloat> pixels(std::mt19937& random) {
    std::vector<RgbaPixelFloat> p(kCount);
    for (RgbaPixelFloat& x : p) {
        x = {zqf::test::specialFloat(random), zqf::test::specialFloat(random),
             zqf::test::specialFloat(random), zqf::test::specialFloat(random)};
    }
    return p;
}

bool samePixels(const RgbaPixelFloat* a, const RgbaPixelFloat* b, std::size_t count) {
    return zqf::test::sameFloats(&a->red, &b->red, 4 * count);
}

// Where the two differ first, as a pixel index, for the failure message.
std::ptrdiff_t firstDifference(const std::vector<RgbaPixelFloat>& a,
                               const std::vector<RgbaPixelFloat>& b) {
    std::ptrdiff_t i = 0;
    while (i < kCount && samePixels(&a[i], &b[i], 1)) ++i;
    return i;
}

TEST(CompositeVectors, WidestLanesGiveTheBaselineBits) {
    if (!zqf::avx2Available()) GTEST_SKIP() << "no wider lanes than SSE2's on this processor";
    std::mt19937 random(3);
    const std::vector<RgbaPixelFloat> stored = pixels(random);

    // kCount - 8 leaves eight pixels to AVX2 after AVX-512's sixteens.
    std::vector<RgbaPixelFloat> straight(kCount), baseStraight(kCount);
    std::vector<float> divided(kCount), baseDivided(kCount);
    for (const std::ptrdiff_t count : {kCount - 8, kCount}) {
        zqf::unpremultiplyVectors(stored.data(), straight.data(), divided.data(), count);
        zqf::composite_lanes::unpremultiply<Sse2Lanes>(stored.data(), baseStraight.data(),
                                                       baseDivided.data(), count);
        ASSERT_TRUE(samePixels(straight.data(), baseStraight.data(), count))
            << count << " pixels: pixel " << firstDifference(straight, baseStraight);
        ASSERT_TRUE(std::memcmp(divided.data(), baseDivided.data(), count * sizeof(float)) == 0);
    }

    // What an effect makes of the straight pixels: some channels and alphas left as they were,
    // the others anything.
    std::vector<RgbaPixelFloat> effect = straight;
    for (RgbaPixelFloat& e : effect) {
        for (float* c : {&e.red, &e.green, &e.blue, &e.alpha}) {
            if (random() % 2) *c = zqf::test::specialFloat(random);
        }
    }
    std::vector<float> weight(kCount);
    const float weights[] = {0.0f, 1.0f, 0.5f, 0.25f, 2.0f, -1.0f, kNaN, 1e-40f, 0.999f};
    for (float& w : weight) w = weights[random() % (sizeof weights / sizeof weights[0])];

    // Streaming stores want 32-byte alignment, AVX-512's 64: the output on a 64-byte line and 32
    // bytes past one.
    std::vector<RgbaPixelFloat> buffer(kCount + 6);
    RgbaPixelFloat* lined = reinterpret_cast<RgbaPixelFloat*>(
        (reinterpret_cast<std::uintptr_t>(buffer.data()) + 63) / 64 * 64);
    for (RgbaPixelFloat* to : {lined, lined + 2}) {
        for (const std::ptrdiff_t count : {kCount - 8, kCount}) {
            for (const bool premultiplied : {false, true}) {
                for (const bool blended : {false, true}) {
                    const Recombination way = {premultiplied, blended, premultiplied && !blended};
                    std::vector<RgbaPixelFloat> out(kCount), baseOut(kCount);
                    zqf::recombineVectors(stored.data(), straight.data(), divided.data(),
                                          effect.data(), weight.data(), to, count, way);
                    _mm_sfence();
                    std::memcpy(out.data(), to, count * sizeof(RgbaPixelFloat));
                    zqf::composite_lanes::recombine<Sse2Lanes>(
                        stored.data(), straight.data(), divided.data(), effect.data(),
                        weight.data(), baseOut.data(), count, way);
                    EXPECT_TRUE(samePixels(out.data(), baseOut.data(), count))
                        << count << " pixels, " << (to == lined ? "" : "not ")
                        << "on a line, premultiplied " << premultiplied << ", blended " << blended
                        << ": pixel " << firstDifference(out, baseOut);
                }
            }
        }
    }
}

}  // namespace
