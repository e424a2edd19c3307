// RGBA pixels scaled by the measured factors of their largest channels, or at 16 bits through the
// measured results of each channel value, give the very bytes the composite's float work gives:
// for the soft clip's "Value" at settings across its curve, 8-bit premultiplied and straight and
// 16-bit straight, and for its "RGB" at 16 bits, at mixes of 1 and below, under masks of every
// depth, of one and four channels, inverted or not, on the render's grid and at twice its scale,
// over every (alpha, largest) pair with the largest in each channel and over rows whose widths
// leave pixels to the scalar path. The worked bytes come from a copy of the effect that does not
// say it scales by its largest channel, so the two renders take different paths.
#include "AlphaComposite.h"
#include "CompositeRenders.h"
#include "EffectCore.h"
#include "FactorTables.h"
#include "SoftClipParams.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using zqf::Composite;
using zqf::test::firstDifference;
using zqf::test::kRgba8;
using zqf::test::Mask;
using zqf::test::noise;
using zqf::test::rendered;
using zqf::test::Setting;

struct MaskCase {
    int channels;  // 0: no mask
    int bitDepth;
    double scale;
    bool inverted;
};

struct Case {
    const char* name;
    std::vector<Setting> settings;
    bool premultiplied;
    float mix;
    MaskCase mask;
    int bitDepth = 8;
};

const MaskCase kNoMask = {0, 8, 1.0, false};

// Popup choices are 1-based: Lightness, Luma, RGB, Value.
const Case kCases[] = {
    {"defaults", {}, true, 1.0f, kNoMask},
    {"max 2 knee 0.25",
     {{zqf::SOFT_CLIP_MAXIMUM, 2}, {zqf::SOFT_CLIP_KNEE_SHARPNESS, 0.25}},
     true,
     1.0f,
     kNoMask},
    {"max 0.5 hard, mix 0.7",
     {{zqf::SOFT_CLIP_MAXIMUM, 0.5}, {zqf::SOFT_CLIP_KNEE_SHARPNESS, 1}},
     true,
     0.7f,
     kNoMask},
    {"knee 0, max 0",
     {{zqf::SOFT_CLIP_KNEE_SHARPNESS, 0}, {zqf::SOFT_CLIP_MAXIMUM, 0}},
     true,
     1.0f,
     kNoMask},
    {"max 40", {{zqf::SOFT_CLIP_MAXIMUM, 40}}, true, 1.0f, kNoMask},
    {"straight, mix 0.3", {}, false, 0.3f, kNoMask},
    {"straight, alpha mask", {}, false, 1.0f, {1, 8, 1.0, false}},
    {"straight, 16-bit RGBA mask inverted, mix 0.5",
     {{zqf::SOFT_CLIP_MAXIMUM, 0.75}},
     false,
     0.5f,
     {4, 16, 1.0, true}},
    {"premultiplied, float mask at twice the scale", {}, true, 1.0f, {1, 32, 2.0, false}},
    {"premultiplied, alpha mask inverted, mix 0.8",
     {{zqf::SOFT_CLIP_KNEE_SHARPNESS, 0.75}},
     true,
     0.8f,
     {1, 8, 1.0, true}},
    {"16-bit, mix 0.3", {}, false, 0.3f, kNoMask, 16},
    {"16-bit, alpha mask", {{zqf::SOFT_CLIP_MAXIMUM, 2}}, false, 1.0f, {1, 8, 1.0, false}, 16},
    {"16-bit, 16-bit RGBA mask inverted, mix 0.5",
     {{zqf::SOFT_CLIP_MAXIMUM, 0.75}},
     false,
     0.5f,
     {4, 16, 1.0, true},
     16},
    {"16-bit, float mask at twice the scale, hard",
     {{zqf::SOFT_CLIP_KNEE_SHARPNESS, 1}},
     false,
     1.0f,
     {1, 32, 2.0, false},
     16},
    {"16-bit RGB, mix 0.4", {{zqf::SOFT_CLIP_MODE, 3}}, false, 0.4f, kNoMask, 16},
    {"16-bit RGB, alpha mask", {{zqf::SOFT_CLIP_MODE, 3}}, false, 1.0f, {1, 8, 1.0, false}, 16},
    {"16-bit RGB max 2 knee 0.25, float mask inverted, mix 0.6",
     {{zqf::SOFT_CLIP_MODE, 3}, {zqf::SOFT_CLIP_MAXIMUM, 2}, {zqf::SOFT_CLIP_KNEE_SHARPNESS, 0.25}},
     false,
     0.6f,
     {1, 32, 1.0, true},
     16},
};

// At 8 bits every (alpha, largest) pair: row a holds alpha a and the largest channel running
// through 0 to 255 across it. At 16 bits every largest value, 0 to 65535, with alphas of every
// kind. The largest is in red, green and blue by turns, the other two below it.
std::vector<std::uint8_t> everyLargest(int bitDepth) {
    const int values = bitDepth == 16 ? 65536 : 256;
    std::vector<std::uint8_t> p(256 * 256 * 4 * static_cast<std::size_t>(bitDepth / 8));
    for (int k = 0; k < 256 * 256; ++k) {
        const int largest = k % values;
        const int a = bitDepth == 16 ? (k * 7919) & 0xFFFF : k / 256;
        const int first = (k / values + largest) % 3;
        int c[4] = {};
        c[first] = largest;
        c[(first + 1) % 3] = largest * 5 / 7;
        c[(first + 2) % 3] = largest / 3;
        c[3] = a;
        for (int n = 0; n < 4; ++n) {
            if (bitDepth == 16) {
                const std::uint16_t v = static_cast<std::uint16_t>(c[n]);
                std::memcpy(&p[static_cast<std::size_t>(k * 4 + n) * 2], &v, sizeof v);
            } else {
                p[static_cast<std::size_t>(k * 4 + n)] = static_cast<std::uint8_t>(c[n]);
            }
        }
    }
    return p;
}

// "Value" unless the case says otherwise.
std::vector<double> valuesOf(const Case& c) {
    std::vector<Setting> settings = {{zqf::SOFT_CLIP_MODE, 4}};
    settings.insert(settings.end(), c.settings.begin(), c.settings.end());
    return zqf::test::valuesOf(zqf::kSoftClipCore, settings);
}

class FactorTables : public ::testing::TestWithParam<Case> {};

TEST_P(FactorTables, ScaledPixelsGiveTheWorkedBytes) {
    const Case& c = GetParam();
    const std::vector<double> values = valuesOf(c);
    const zqf::EffectCore worked = zqf::test::workedCopy(zqf::kSoftClipCore);
    struct Image {
        std::vector<std::uint8_t> pixels;
        int width;
    };
    // 65536 pixels, enough for the render to measure its table; then rows of 509 pixels, which
    // leave the last few of each chunk to the scalar path.
    const zqf::PixelFormat format = c.bitDepth == 16 ? zqf::test::kRgba16 : kRgba8;
    for (const Image& image :
         {Image{everyLargest(c.bitDepth), 256}, Image{noise(509 * 131, format), 509}}) {
        const int height =
            static_cast<int>(image.pixels.size() / zqf::test::pixelBytes(format)) / image.width;
        const Mask mask(image.width, height, c.mask.channels ? c.mask.channels : 1, c.mask.bitDepth,
                        c.mask.scale);
        Composite composite;
        composite.premultiplied = c.premultiplied;
        composite.mix = c.mix;
        composite.mask = c.mask.channels ? &mask.image : nullptr;
        composite.invertMask = c.mask.inverted;
        ASSERT_TRUE(zqf::factorsServe(zqf::kSoftClipCore, values.data(), composite, format));
        const std::vector<std::uint8_t> scaled =
            rendered(zqf::kSoftClipCore, values, composite, image.pixels, image.width, format);
        const std::vector<std::uint8_t> expected =
            rendered(worked, values, composite, image.pixels, image.width, format);
        EXPECT_TRUE(scaled == expected) << firstDifference(image.pixels, scaled, expected, format);
        // The first render measured the table and kept it for the second.
        EXPECT_NE(zqf::factorTable(zqf::kSoftClipCore, values.data(), composite, c.bitDepth, false),
                  nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(SoftClip, FactorTables, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return zqf::test::testName(param.param.name);
                         });

// Written with streaming stores, from wherever the output starts against the 64-byte lines they
// need, the pixels are those written through the caches, weighted or not, at both depths.
template <class Sample>
void expectStreamedAsCached(const zqf::FactorTable& table, int bitDepth) {
    const std::ptrdiff_t count = 1000;
    const std::vector<std::uint8_t> bytes =
        noise(count, bitDepth == 16 ? zqf::test::kRgba16 : kRgba8);
    std::vector<Sample> in(4 * count);
    std::memcpy(in.data(), bytes.data(), bytes.size());
    std::mt19937 random(31);
    std::vector<float> weights(count);
    for (float& w : weights) w = std::uniform_real_distribution<float>(-0.2f, 1.2f)(random);
    // Room for the output at every pixel offset from a 64-byte line.
    std::vector<Sample> cached(4 * count + 128), streamed(4 * count + 128);
    const float* const weightings[] = {nullptr, weights.data()};
    for (const float* w : weightings) {
        for (std::size_t offset = 0; offset < 64 / (4 * sizeof(Sample)); ++offset) {
            const auto lined = [offset](std::vector<Sample>& v) {
                const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(v.data());
                return reinterpret_cast<Sample*>((at + 63) / 64 * 64) + 4 * offset;
            };
            zqf::scaleByFactors(table, in.data(), w, lined(cached), count, false);
            zqf::scaleByFactors(table, in.data(), w, lined(streamed), count, true);
            _mm_sfence();
            EXPECT_EQ(std::memcmp(lined(cached), lined(streamed), 4 * count * sizeof(Sample)), 0)
                << bitDepth << "-bit, offset " << offset << (w ? ", weighted" : "");
        }
    }
}

TEST(FactorTablesStreaming, StreamedPixelsAreTheCachedOnes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> values = valuesOf(c);
        Composite composite;
        composite.premultiplied = c.premultiplied;
        const std::shared_ptr<const zqf::FactorTable> table =
            zqf::factorTable(zqf::kSoftClipCore, values.data(), composite, c.bitDepth, true);
        ASSERT_NE(table, nullptr);
        if (c.bitDepth == 16) {
            expectStreamedAsCached<std::uint16_t>(*table, 16);
        } else {
            expectStreamedAsCached<std::uint8_t>(*table, 8);
        }
    }
}

// The factors were measured in the effects' rounding, to nearest, and the products taken in the
// effect's place must round so too: where the host left another rounding in force, a table kept
// from an earlier render is not used, and the pixels are worked as the effect works them.
TEST(FactorTablesRounding, AnotherRoundingWorksThePixels) {
    const Case& c = kCases[0];
    const std::vector<double> values = valuesOf(c);
    Composite composite;
    composite.premultiplied = true;
    const std::vector<std::uint8_t> pixels = everyLargest(8);
    rendered(zqf::kSoftClipCore, values, composite, pixels, 256);
    ASSERT_NE(zqf::factorTable(zqf::kSoftClipCore, values.data(), composite, 8, false), nullptr);

    const unsigned saved = _mm_getcsr();
    _mm_setcsr((saved & ~_MM_ROUND_MASK) | _MM_ROUND_UP);
    EXPECT_FALSE(zqf::roundsToNearest());
    const std::vector<std::uint8_t> scaled =
        rendered(zqf::kSoftClipCore, values, composite, pixels, 256);
    const std::vector<std::uint8_t> expected =
        rendered(zqf::test::workedCopy(zqf::kSoftClipCore), values, composite, pixels, 256);
    _mm_setcsr(saved);
    EXPECT_TRUE(scaled == expected) << firstDifference(pixels, scaled, expected);
}

}  // namespace
