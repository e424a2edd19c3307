// RGBA bytes looked up by their (alpha, channel) or (mask byte, channel) pairs give the very bytes
// the composite's float work gives: for both effects at settings that work the channels apart,
// premultiplied and straight, at mixes of 1 and below, under 8-bit masks of one and four channels,
// inverted or not, that cover part of the image, over every pair in every channel and over rows
// whose widths leave pixels to the scalar lookups. Alphas and mask bytes come both in runs of one
// value, which the lookups take a row at a time, and changing from pixel to pixel. The worked
// bytes come from a copy of the effect that does not say its channels are apart, so the two
// renders take different paths.
#include "AlphaComposite.h"
#include "ClampParams.h"
#include "CompositeRenders.h"
#include "EffectCore.h"
#include "ImageView.h"
#include "PairTables.h"
#include "SoftClipParams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using zqf::Bounds;
using zqf::ChannelOrder;
using zqf::Composite;
using zqf::EffectCore;
using zqf::ImageView;
using zqf::PairRows;
using zqf::PixelFormat;
using zqf::test::firstDifference;
using zqf::test::kRgba8;
using zqf::test::Mask;
using zqf::test::noise;
using zqf::test::rendered;
using zqf::test::Setting;

struct Case {
    const char* name;
    const EffectCore* core;
    std::vector<Setting> settings;
    bool premultiplied;
    float mix;
    int maskChannels;  // 0: no mask
    bool invertMask;
};

std::vector<double> valuesOf(const Case& c) { return zqf::test::valuesOf(*c.core, c.settings); }

// Popup choices are 1-based: Lightness, Luma, RGB, Value.
const Case kCases[] = {
    {"soft clip RGB", &zqf::kSoftClipCore, {{zqf::SOFT_CLIP_MODE, 3}}, true, 1.0f, 0, false},
    {"soft clip RGB max 2 knee 0.25",
     &zqf::kSoftClipCore,
     {{zqf::SOFT_CLIP_MODE, 3}, {zqf::SOFT_CLIP_MAXIMUM, 2}, {zqf::SOFT_CLIP_KNEE_SHARPNESS, 0.25}},
     true,
     1.0f,
     0,
     false},
    {"soft clip RGB max 0.5 hard, mix 0.7",
     &zqf::kSoftClipCore,
     {{zqf::SOFT_CLIP_MODE, 3}, {zqf::SOFT_CLIP_MAXIMUM, 0.5}, {zqf::SOFT_CLIP_KNEE_SHARPNESS, 1}},
     true,
     0.7f,
     0,
     false},
    {"soft clip RGB knee 0, straight, mix 0.3",
     &zqf::kSoftClipCore,
     {{zqf::SOFT_CLIP_MODE, 3}, {zqf::SOFT_CLIP_KNEE_SHARPNESS, 0}},
     false,
     0.3f,
     0,
     false},
    {"soft clip mode out of range",
     &zqf::kSoftClipCore,
     {{zqf::SOFT_CLIP_MODE, 9}},
     true,
     1.0f,
     0,
     false},
    {"clamp RGB with alpha",
     &zqf::kClampCore,
     {{zqf::CLAMP_RGB_MAX_TYPE, 3},
      {zqf::CLAMP_RGB_MIN, 0.1},
      {zqf::CLAMP_RGB_MAX, 0.8},
      {zqf::CLAMP_ALPHA_ENABLE, 1},
      {zqf::CLAMP_ALPHA_MIN, 0.25},
      {zqf::CLAMP_ALPHA_MAX, 0.75}},
     true,
     1.0f,
     0,
     false},
    {"clamp colour off, alpha on",
     &zqf::kClampCore,
     {{zqf::CLAMP_COLOR_ENABLE, 0}, {zqf::CLAMP_ALPHA_ENABLE, 1}, {zqf::CLAMP_ALPHA_MIN, 0.5}},
     true,
     1.0f,
     0,
     false},
    {"clamp RGB, straight, mix 0.5",
     &zqf::kClampCore,
     {{zqf::CLAMP_RGB_MAX_TYPE, 3}, {zqf::CLAMP_RGB_MAX, 0.6}},
     false,
     0.5f,
     0,
     false},
    {"soft clip RGB, alpha mask",
     &zqf::kSoftClipCore,
     {{zqf::SOFT_CLIP_MODE, 3}},
     false,
     1.0f,
     1,
     false},
    {"soft clip RGB max 2, RGBA mask inverted, mix 0.5",
     &zqf::kSoftClipCore,
     {{zqf::SOFT_CLIP_MODE, 3}, {zqf::SOFT_CLIP_MAXIMUM, 2}},
     false,
     0.5f,
     4,
     true},
    {"clamp RGB with alpha, alpha mask inverted",
     &zqf::kClampCore,
     {{zqf::CLAMP_RGB_MAX_TYPE, 3},
      {zqf::CLAMP_RGB_MIN, 0.2},
      {zqf::CLAMP_RGB_MAX, 0.7},
      {zqf::CLAMP_ALPHA_ENABLE, 1},
      {zqf::CLAMP_ALPHA_MAX, 0.5}},
     false,
     1.0f,
     1,
     true},
};

// Every (alpha, value) pair in each channel: row a holds alpha a, red running through 0 to 255
// and green and blue through the same values in other orders.
std::vector<std::uint8_t> everyPair() {
    std::vector<std::uint8_t> p(256 * 256 * 4);
    for (int a = 0; a < 256; ++a) {
        for (int c = 0; c < 256; ++c) {
            std::uint8_t* px = &p[(a * 256 + c) * 4];
            px[0] = static_cast<std::uint8_t>(c);
            px[1] = static_cast<std::uint8_t>(c * 7 + 3);
            px[2] = static_cast<std::uint8_t>(255 - c);
            px[3] = static_cast<std::uint8_t>(a);
        }
    }
    return p;
}

class PairTables : public ::testing::TestWithParam<Case> {};

const zqf::PairRender kNoRender = [](const ImageView&, const ImageView&, const Composite&) {};

TEST_P(PairTables, LookUpsGiveTheWorkedBytes) {
    const Case& c = GetParam();
    const std::vector<double> values = valuesOf(c);
    const EffectCore worked = zqf::test::workedCopy(*c.core);

    struct Image {
        std::vector<std::uint8_t> pixels;
        int width;
    };
    // 65536 pixels, enough for the render to build its table; then rows of 509 pixels, which
    // leave the last few of each chunk to the scalar lookups.
    for (const Image& image : {Image{everyPair(), 256}, Image{noise(509 * 131), 509}}) {
        const int height = static_cast<int>(image.pixels.size() / 4) / image.width;
        const Mask mask(image.width, height, c.maskChannels ? c.maskChannels : 1, 8, 1.0, 24);
        Composite composite;
        composite.premultiplied = c.premultiplied;
        composite.mix = c.mix;
        composite.mask = c.maskChannels ? &mask.image : nullptr;
        composite.invertMask = c.invertMask;
        ASSERT_EQ(zqf::pairRowsFor(*c.core, values.data(), composite, kRgba8),
                  c.maskChannels ? PairRows::ByMask : PairRows::ByAlpha);
        ASSERT_EQ(zqf::pairRowsFor(worked, values.data(), composite, kRgba8), PairRows::None);
        const std::vector<std::uint8_t> looked =
            rendered(*c.core, values, composite, image.pixels, image.width);
        const std::vector<std::uint8_t> expected =
            rendered(worked, values, composite, image.pixels, image.width);
        EXPECT_TRUE(looked == expected) << firstDifference(image.pixels, looked, expected);
        // The first render built the table and kept it for the second.
        EXPECT_NE(zqf::pairTable(*c.core, values.data(), composite, false, kNoRender), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, PairTables, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return zqf::test::testName(param.param.name);
                         });

// A render too small to build a table works its pixels and keeps none; a large one builds it.
TEST(PairTablesKept, OnlyLargeRendersBuildTables) {
    const Case& c = kCases[1];
    std::vector<double> values = valuesOf(c);
    values[zqf::SOFT_CLIP_MAXIMUM] = 1.75;  // settings no other test renders
    Composite composite;
    composite.premultiplied = true;
    rendered(*c.core, values, composite, noise(255 * 256), 255);
    EXPECT_EQ(zqf::pairTable(*c.core, values.data(), composite, false, kNoRender), nullptr);
    rendered(*c.core, values, composite, noise(256 * 256), 256);
    EXPECT_NE(zqf::pairTable(*c.core, values.data(), composite, false, kNoRender), nullptr);
}

}  // namespace
