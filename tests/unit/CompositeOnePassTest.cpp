// The clamp's alpha composite in one pass gives the bits of the composite's own passes (division,
// render, recombination) at every measure, with and without the alpha clamp, premultiplied and
// straight, at mixes of 1 and below, under masks, in float, 16- and 8-bit RGBA and float RGB:
// for floats full of what the division and the clamp must take care of (zero, negative, tiny,
// huge, NaN and infinite colour and alpha), and for random integer pixels. Rows of 509 pixels
// leave the last few of each to the effect's own scalar code in the passes.
#include "AlphaComposite.h"
#include "ClampParams.h"
#include "CompositeRenders.h"
#include "EffectCore.h"
#include "ImageView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using zqf::ChannelOrder;
using zqf::Composite;
using zqf::PixelFormat;
using zqf::test::Mask;
using zqf::test::rendered;
using zqf::test::Setting;

// Rows of 509 pixels take whole vectors of sixteen and of eight; rows of 501 leave eight pixels
// to AVX2 after AVX-512's sixteens.
const int kWidths[] = {509, 501};
const int kHeight = 3;

std::vector<std::uint8_t> floatPixels(std::size_t samples) {
    std::mt19937 random(23);
    std::vector<std::uint8_t> bytes(samples * sizeof(float));
    for (std::size_t i = 0; i < samples; ++i) {
        const float v = zqf::test::specialFloat(random);
        std::memcpy(&bytes[i * sizeof(float)], &v, sizeof v);
    }
    return bytes;
}

std::vector<std::uint8_t> imageOf(const PixelFormat& f, int width) {
    const std::size_t channels = f.order == ChannelOrder::Rgb ? 3 : 4;
    const std::size_t samples = channels * static_cast<std::size_t>(width * kHeight);
    if (f.bitDepth == 32) return floatPixels(samples);
    std::mt19937 random(29);
    std::vector<std::uint8_t> bytes(samples * static_cast<std::size_t>(f.bitDepth / 8));
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Bit for bit, float NaNs matching whatever their signs and payloads (sameFloats): the effect's
// scalar code and its lanes may put either operand of an operation on two NaNs first.
bool same(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
          const PixelFormat& f) {
    if (f.bitDepth != 32 || a.size() != b.size()) return a == b;
    std::vector<float> x(a.size() / sizeof(float)), y(x.size());
    std::memcpy(x.data(), a.data(), a.size());
    std::memcpy(y.data(), b.data(), b.size());
    return zqf::test::sameFloats(x.data(), y.data(), x.size());
}

struct Way {
    const char* name;
    bool premultiplied;
    float mix;
    bool masked;
};

const Way kWays[] = {
    {"premultiplied", true, 1.0f, false},
    {"premultiplied, mix 0.6", true, 0.6f, false},
    {"premultiplied, masked", true, 1.0f, true},
    {"straight, mix 0.3", false, 0.3f, false},
    {"straight, masked, mix 0.8", false, 0.8f, true},
};

// Popup choices are 1-based: Lightness, Luma, RGB, Value; 9 is none of them.
const std::vector<Setting> kSettings[] = {
    {},
    {{zqf::CLAMP_RGB_MAX_TYPE, 1}, {zqf::CLAMP_RGB_MIN, -0.5}},
    {{zqf::CLAMP_RGB_MAX_TYPE, 2}, {zqf::CLAMP_RGB_MAX, 0.7}},
    {{zqf::CLAMP_RGB_MAX_TYPE, 3},
     {zqf::CLAMP_RGB_MIN, 0.1},
     {zqf::CLAMP_ALPHA_ENABLE, 1},
     {zqf::CLAMP_ALPHA_MIN, 0.25},
     {zqf::CLAMP_ALPHA_MAX, 0.75}},
    {{zqf::CLAMP_RGB_MAX_TYPE, 9}, {zqf::CLAMP_RGB_MAX, 2}},
    {{zqf::CLAMP_COLOR_ENABLE, 0}, {zqf::CLAMP_ALPHA_ENABLE, 1}},
};

TEST(ClampCompositeInOnePass, GivesThePassesBits) {
    const zqf::EffectCore worked = zqf::test::workedCopy(zqf::kClampCore);
    const PixelFormat formats[] = {{ChannelOrder::Rgba, 32, 1},
                                   {ChannelOrder::Rgb, 32, 1},
                                   zqf::test::kRgba16,
                                   zqf::test::kRgba8};
    for (const int width : kWidths) {
        const Mask mask(width, kHeight, 1, 8, 1.0, 7);
        for (const PixelFormat& format : formats) {
            const std::vector<std::uint8_t> image = imageOf(format, width);
            for (const std::vector<Setting>& settings : kSettings) {
                const std::vector<double> values = zqf::test::valuesOf(zqf::kClampCore, settings);
                for (const Way& way : kWays) {
                    Composite composite;
                    composite.premultiplied = way.premultiplied;
                    composite.mix = way.mix;
                    composite.mask = way.masked ? &mask.image : nullptr;
                    const std::vector<std::uint8_t> onePass =
                        rendered(zqf::kClampCore, values, composite, image, width, format);
                    const std::vector<std::uint8_t> passes =
                        rendered(worked, values, composite, image, width, format);
                    EXPECT_TRUE(same(onePass, passes, format))
                        << width << " wide, " << format.bitDepth << "-bit, "
                        << (format.order == ChannelOrder::Rgb ? 3 : 4) << " channels, " << way.name
                        << ", settings " << &settings - kSettings;
                }
            }
        }
    }
}

}  // namespace
