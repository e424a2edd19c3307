// RGBA bytes looked up by their (alpha, channel) or (mask byte, channel) pairs give the very bytes
// the composite's float work gives: for both effects at settings that work the channels apart,
// premultiplied and straight, at mixes of 1 and below, under 8-bit masks of one and four channels,
// inverted or not, that cover part of the image, over every pair in every channel and over rows
// whose widths leave pixels to the scalar lookups. The worked bytes come from a copy of the effect
// that does not say its channels are apart, so the two renders take different paths.
#include "AlphaComposite.h"
#include "ClampParams.h"
#include "EffectCore.h"
#include "ImageView.h"
#include "PairTables.h"
#include "SoftClipParams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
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

const PixelFormat kRgba8 = {ChannelOrder::Rgba, 8, 255};

struct Setting {
    int param;
    double value;
};

struct Case {
    const char* name;
    const EffectCore* core;
    std::vector<Setting> settings;
    bool premultiplied;
    float mix;
    int maskChannels;  // 0: no mask
    bool invertMask;
};

std::vector<double> valuesOf(const Case& c) {
    std::vector<double> v(c.core->paramCount);
    for (int i = 0; i < c.core->paramCount; ++i) v[i] = c.core->params[i].dephault;
    for (const Setting& s : c.settings) v[s.param] = s.value;
    return v;
}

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

std::vector<std::uint8_t> noise(std::size_t pixels) {
    std::mt19937 random(17);
    std::vector<std::uint8_t> p(pixels * 4);
    for (std::uint8_t& b : p) b = static_cast<std::uint8_t>(random());
    return p;
}

// An 8-bit mask of random bytes for an image, inside it by a few pixels on every side.
struct Mask {
    Mask(int width, int height, int channels)
        : bytes(static_cast<std::size_t>(width * height * channels)) {
        std::mt19937 random(5);
        for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
        const int left = 3;
        const int top = 2;
        image = {&bytes[static_cast<std::size_t>((top * width + left) * channels)],
                 width * channels,
                 {left, top, width - 6, height - 4},
                 8,
                 channels,
                 1.0,
                 1.0};
    }
    std::vector<std::uint8_t> bytes;
    zqf::MaskImage image;
};

std::vector<std::uint8_t> rendered(const EffectCore& core, const std::vector<double>& values,
                                   const Composite& composite, std::vector<std::uint8_t> pixels,
                                   int width) {
    const int height = static_cast<int>(pixels.size() / 4 / static_cast<std::size_t>(width));
    std::vector<std::uint8_t> out(pixels.size(), 0xE7);
    const ImageView in = {pixels.data(), width * 4, 0, 0, kRgba8};
    const ImageView to = {out.data(), width * 4, 0, 0, kRgba8};
    zqf::renderComposited(core, Bounds{0, 0, width - 1, height - 1}, in, to, values.data(),
                          composite);
    return out;
}

// The first pixel at which two renders differ, for the failure message.
std::string firstDifference(const std::vector<std::uint8_t>& in, const std::vector<std::uint8_t>& a,
                            const std::vector<std::uint8_t>& b) {
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i]) ++i;
    const std::size_t px = i / 4 * 4;
    std::string text = "pixel " + std::to_string(i / 4) + ":";
    for (const auto* bytes : {&in, &a, &b}) {
        text += " (";
        for (std::size_t k = 0; k < 4; ++k) text += std::to_string((*bytes)[px + k]) + " ";
        text += ")";
    }
    return text + " in, looked up, worked";
}

class PairTables : public ::testing::TestWithParam<Case> {};

const zqf::PairRender kNoRender = [](const ImageView&, const ImageView&, const Composite&) {};

TEST_P(PairTables, LookUpsGiveTheWorkedBytes) {
    const Case& c = GetParam();
    const std::vector<double> values = valuesOf(c);
    EffectCore worked = *c.core;
    worked.channelsApart = nullptr;

    struct Image {
        std::vector<std::uint8_t> pixels;
        int width;
    };
    // 65536 pixels, enough for the render to build its table; then rows of 509 pixels, which
    // leave the last few of each chunk to the scalar lookups.
    for (const Image& image : {Image{everyPair(), 256}, Image{noise(509 * 131), 509}}) {
        const int height = static_cast<int>(image.pixels.size() / 4) / image.width;
        const Mask mask(image.width, height, c.maskChannels ? c.maskChannels : 1);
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
                             std::string name;
                             for (const char* p = param.param.name; *p; ++p) {
                                 const char ch = *p;
                                 name += (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                                                 (ch >= '0' && ch <= '9')
                                             ? ch
                                             : '_';
                             }
                             return name;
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
