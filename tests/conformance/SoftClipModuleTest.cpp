// The soft clip module driven through the emulated host: its parameters, and its kernel at every
// depth and in every mode, with the settings the host holds and the records a failed checkout
// leaves zero.
#include "EmulatedHost.h"
#include "ModuleFiles.h"
#include "RenderOne.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using zqf::host::Host;
using zqf::host::Module;
using zqf::host::World;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

enum { MODE = 1, MAXIMUM, KNEE_SHARPNESS, NUM_PARAMS };
// The popup's 1-based choices.
enum { LIGHTNESS = 1, LUMA, RGB, VALUE };
const int kAllModes[] = {LIGHTNESS, LUMA, RGB, VALUE};

const Module& softClipModule() {
    static const Module module(zqf::test::moduleFile(ZQF_SOFT_CLIP_MODULE));
    return module;
}

std::uint32_t bitsOf(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Reference float results are stated to seven significant digits: a result is right when it
// lies within half a unit of the seventh digit of the stated value.
::testing::AssertionResult matchesSevenDigits(double actual, double stated) {
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(stated))) - 6.0);
    if (std::fabs(actual - stated) <= 0.5 * unit) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " differs from " << stated << " in seven digits";
}

// A host that has run global setup and parameter setup on the shared soft clip module.
struct SoftClipHost : ::testing::Test {
    Host host{softClipModule()};
    void SetUp() override { ASSERT_EQ(host.setUp(), PF_Err_NONE); }

    void set(int mode, double maximum = 1.0, double knee = 0.5) {
        host.params()[MODE].u.pd.value = mode;
        host.params()[MAXIMUM].u.fs_d.value = maximum;
        host.params()[KNEE_SHARPNESS].u.fs_d.value = knee;
    }

    template <class Pixel>
    Pixel renderOne(const Pixel& in, int depth) {
        return ::renderOne(host, in, depth);
    }
};

TEST(SoftClipParams, RegistersModeMaximumAndKneeWithEveryField) {
    Host host(softClipModule());
    host.outData().num_params = -7;
    ASSERT_EQ(host.paramsSetup(), PF_Err_NONE);
    EXPECT_EQ(host.outData().num_params, NUM_PARAMS);
    const std::vector<PF_ParamDef>& p = host.params();
    ASSERT_EQ(p.size(), static_cast<std::size_t>(NUM_PARAMS));
    EXPECT_EQ(p[0].param_type, PF_Param_LAYER);

    const struct {
        int type;
        const char* name;
    } expected[] = {{PF_Param_POPUP, "Mode"},
                    {PF_Param_FLOAT_SLIDER, "Maximum"},
                    {PF_Param_FLOAT_SLIDER, "Knee Sharpness"}};
    for (int i = MODE; i < NUM_PARAMS; ++i) {
        EXPECT_EQ(p[i].uu.id, i);
        EXPECT_EQ(p[i].param_type, expected[i - 1].type) << i;
        EXPECT_STREQ(p[i].name, expected[i - 1].name) << i;
        EXPECT_EQ(p[i].flags, 0) << i;
        EXPECT_EQ(p[i].ui_flags, 0) << i;
    }

    EXPECT_EQ(p[MODE].u.pd.num_choices, 4);
    EXPECT_EQ(p[MODE].u.pd.dephault, VALUE);
    EXPECT_EQ(p[MODE].u.pd.value, VALUE);
    EXPECT_STREQ(p[MODE].u.pd.u.namesptr, "Lightness|Luma|RGB|Value");

    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        int index;
        double value;
        float validMax;
        float sliderMax;
    } sliders[] = {{MAXIMUM, 1.0, inf, 2.0f}, {KNEE_SHARPNESS, 0.5, 1.0f, 1.0f}};
    for (const auto& e : sliders) {
        const PF_FloatSliderDef& s = p[e.index].u.fs_d;
        EXPECT_EQ(s.value, e.value) << e.index;
        EXPECT_EQ(s.dephault, static_cast<float>(e.value)) << e.index;
        EXPECT_EQ(s.valid_min, 0.0f) << e.index;
        EXPECT_EQ(s.valid_max, e.validMax) << e.index;
        EXPECT_EQ(s.slider_min, 0.0f) << e.index;
        EXPECT_EQ(s.slider_max, e.sliderMax) << e.index;
        EXPECT_EQ(s.precision, 2) << e.index;
        EXPECT_EQ(s.display_flags, 0) << e.index;
        EXPECT_EQ(s.fs_flags, 0) << e.index;
        EXPECT_EQ(s.curve_tolerance, 0.05f) << e.index;
        EXPECT_STREQ(s.value_desc, "") << e.index;
        EXPECT_EQ(s.useExponent, 0) << e.index;
        EXPECT_EQ(s.exponent, 0.0f) << e.index;
    }
}

TEST(SoftClipParams, AFailingAddParamEndsSetupWithItsError) {
    Host host(softClipModule());
    host.faults_.addParamFailsOnCall = 2;
    host.faults_.error = PF_Err_OUT_OF_MEMORY;
    host.outData().num_params = 99;
    EXPECT_EQ(host.paramsSetup(), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(host.log().addParamCalls, 2);
    ASSERT_EQ(host.params().size(), 2u);
    EXPECT_STREQ(host.params()[MODE].name, "Mode");
    EXPECT_EQ(host.outData().num_params, 99);
}

struct Example8 {
    const char* what;
    int mode;
    double maximum;
    double knee;
    PF_Pixel in;
    PF_Pixel out;
};

// Reference 8-bit cases, alpha 77 throughout to show it untouched.
const Example8 kExamples8[] = {
    {"defaults, white", VALUE, 1.0, 0.5, {77, 255, 255, 255}, {77, 194, 194, 194}},
    {"defaults, mid grey", VALUE, 1.0, 0.5, {77, 128, 128, 128}, {77, 118, 118, 118}},
    {"Value", VALUE, 1.0, 0.5, {77, 255, 200, 100}, {77, 194, 152, 76}},
    {"RGB", RGB, 1.0, 0.5, {77, 255, 200, 100}, {77, 194, 167, 95}},
    {"Lightness", LIGHTNESS, 1.0, 0.5, {77, 255, 200, 100}, {77, 220, 173, 86}},
    {"Luma", LUMA, 1.0, 0.5, {77, 255, 200, 100}, {77, 211, 166, 83}},
    {"hard clip at 0.5, Value", VALUE, 0.5, 1.0, {77, 255, 200, 100}, {77, 128, 100, 50}},
    {"hard clip at 0.5, RGB", RGB, 0.5, 1.0, {77, 255, 200, 100}, {77, 128, 128, 100}},
};

TEST_F(SoftClipHost, EightBitExamples) {
    for (const Example8& e : kExamples8) {
        set(e.mode, e.maximum, e.knee);
        const PF_Pixel out = renderOne(e.in, 8);
        EXPECT_EQ(out.alpha, e.out.alpha) << e.what;
        EXPECT_EQ(out.red, e.out.red) << e.what;
        EXPECT_EQ(out.green, e.out.green) << e.what;
        EXPECT_EQ(out.blue, e.out.blue) << e.what;
    }
}

TEST_F(SoftClipHost, WhiteGivesTheSameInEveryModeAtEightAndSixteenBits) {
    // With three equal channels every measure is the channel itself, so each mode gives what
    // "Value" gives: 194 at 8 bits and 24956 at 16 bits.
    for (int mode : kAllModes) {
        set(mode);
        const PF_Pixel out8 = renderOne(PF_Pixel{9, 255, 255, 255}, 8);
        EXPECT_EQ(out8.alpha, 9) << mode;
        EXPECT_EQ(out8.red, 194) << mode;
        EXPECT_EQ(out8.green, 194) << mode;
        EXPECT_EQ(out8.blue, 194) << mode;
        const PF_Pixel16 out16 = renderOne(PF_Pixel16{1234, 32768, 32768, 32768}, 16);
        EXPECT_EQ(out16.alpha, 1234) << mode;
        EXPECT_EQ(out16.red, 24956) << mode;
        EXPECT_EQ(out16.green, 24956) << mode;
        EXPECT_EQ(out16.blue, 24956) << mode;
    }
}

TEST_F(SoftClipHost, FloatExamplesInEveryMode) {
    struct Example {
        const char* what;
        int mode;
        PF_PixelFloat in;
        double red, green, blue;  // stated to seven digits
    };
    // "Luma" has no stated example: its measure of this pixel is formed as the kernel forms it,
    // and at the default knee the factor is tanh(m) / m.
    const float luma = (2.0f * 0.299f + 0.5f * 0.114f) + 1.0f * 0.587f;
    const double k = std::tanh(static_cast<double>(luma)) / luma;
    const Example examples[] = {
        {"Value", VALUE, {0.3f, 2.0f, 1.0f, 0.5f}, 0.9640276, 0.4820138, 0.2410069},
        {"Lightness", LIGHTNESS, {0.3f, 2.0f, 1.0f, 0.5f}, 1.357254, 0.6786269, 0.3393134},
        {"Luma", LUMA, {0.3f, 2.0f, 1.0f, 0.5f}, 2.0 * k, 1.0 * k, 0.5 * k},
        {"RGB", RGB, {0.3f, 10.0f, 2.0f, 0.5f}, 1.0, 0.9640276, 0.4621172},
    };
    for (const Example& e : examples) {
        set(e.mode);
        const PF_PixelFloat out = renderOne(e.in, 32);
        EXPECT_EQ(bitsOf(out.alpha), bitsOf(e.in.alpha)) << e.what;
        EXPECT_TRUE(matchesSevenDigits(out.red, e.red)) << e.what;
        EXPECT_TRUE(matchesSevenDigits(out.green, e.green)) << e.what;
        EXPECT_TRUE(matchesSevenDigits(out.blue, e.blue)) << e.what;
    }
    // "Lightness" holds the measure, not each channel, below the maximum.
    set(LIGHTNESS);
    EXPECT_GT(renderOne(PF_PixelFloat{1.0f, 2.0f, 1.0f, 0.5f}, 32).red, 1.0f);
    // A negative channel stays as it is in "RGB".
    set(RGB);
    EXPECT_EQ(renderOne(PF_PixelFloat{1.0f, -0.5f, 0.0f, 0.25f}, 32).red, -0.5f);
}

// Every popup value a host can hold, the extremes of its 32-bit record included, and the rule it
// selects: a value outside the four choices leaves the pixel as it is. One pixel fills a frame of
// vectors and tails at each depth, at the defaults, where the curve is tanh.
TEST_F(SoftClipHost, EveryPopupValueTakesItsRuleAtEveryDepth) {
    enum { UNCHANGED, BY_LIGHTNESS, BY_LUMA, BY_RGB, BY_VALUE, RULES };
    const struct {
        A_long popup;
        int rule;
    } popups[] = {{std::numeric_limits<A_long>::min(), UNCHANGED},
                  {std::numeric_limits<A_long>::min() + 1, UNCHANGED},
                  {-1, UNCHANGED},
                  {0, UNCHANGED},
                  {LIGHTNESS, BY_LIGHTNESS},
                  {LUMA, BY_LUMA},
                  {RGB, BY_RGB},
                  {VALUE, BY_VALUE},
                  {5, UNCHANGED},
                  {std::numeric_limits<A_long>::max(), UNCHANGED}};
    // The 8-bit results are the examples above; the 16-bit ones come from the same rules for the
    // working colour (1, 0.3125, 0.0625), and the float ones are stated to seven digits.
    const PF_Pixel in8 = {77, 255, 200, 100};
    const PF_Pixel out8[RULES] = {
        in8, {77, 220, 173, 86}, {77, 211, 166, 83}, {77, 194, 167, 95}, {77, 194, 152, 76}};
    const PF_Pixel16 in16 = {1234, 32768, 10240, 2048};
    const PF_Pixel16 out16[RULES] = {in16,
                                     {1234, 29998, 9374, 1875},
                                     {1234, 30379, 9493, 1899},
                                     {1234, 24956, 9919, 2045},
                                     {1234, 24956, 7799, 1560}};
    const PF_PixelFloat in32 = {0.3f, 2.0f, 1.0f, 0.5f};
    const double out32[RULES][3] = {{2.0, 1.0, 0.5},
                                    {1.357254, 0.6786269, 0.3393134},
                                    {1.362359, 0.6811796, 0.3405898},
                                    {0.9640276, 0.7615942, 0.4621172},
                                    {0.9640276, 0.4820138, 0.2410069}};
    for (const auto& p : popups) {
        SCOPED_TRACE(::testing::Message() << "popup " << p.popup);
        set(p.popup);
        expectChannels(renderUniform(host, in8, 8), out8[p.rule], 8);
        expectChannels(renderUniform(host, in16, 16), out16[p.rule], 16);
        const PF_PixelFloat got = renderUniform(host, in32, 32);
        if (p.rule == UNCHANGED) {
            EXPECT_EQ(std::memcmp(&got, &in32, sizeof got), 0);
        } else {
            EXPECT_EQ(bitsOf(got.alpha), bitsOf(in32.alpha));
            EXPECT_TRUE(matchesSevenDigits(got.red, out32[p.rule][0]));
            EXPECT_TRUE(matchesSevenDigits(got.green, out32[p.rule][1]));
            EXPECT_TRUE(matchesSevenDigits(got.blue, out32[p.rule][2]));
        }
    }
}

TEST_F(SoftClipHost, KneeJustBelowOneIsAlmostAHardClip) {
    set(RGB, 1.0, 0.999);
    const PF_PixelFloat out = renderOne(PF_PixelFloat{1.0f, 0.1f, 0.5f, 3.0f}, 32);
    EXPECT_EQ(out.red, 0.0f);
    EXPECT_EQ(out.green, 0.5f);
    EXPECT_EQ(out.blue, 1.0f);
}

TEST_F(SoftClipHost, KneeZeroOrMaximumZeroClearsTheColorAndKeepsAlpha) {
    const struct { double maximum, knee; } settings[] = {{1.0, 0.0}, {0.0, 0.5}, {0.0, 1.0}};
    for (const auto& s : settings) {
        for (int mode : kAllModes) {
            SCOPED_TRACE(::testing::Message()
                         << "maximum " << s.maximum << ", knee " << s.knee << ", mode " << mode);
            set(mode, s.maximum, s.knee);
            const PF_Pixel out8 = renderOne(PF_Pixel{200, 255, 1, 128}, 8);
            EXPECT_EQ(out8.alpha, 200);
            EXPECT_EQ(out8.red, 0);
            EXPECT_EQ(out8.green, 0);
            EXPECT_EQ(out8.blue, 0);
            const PF_Pixel16 out16 = renderOne(PF_Pixel16{32768, 40000, 1, 16384}, 16);
            EXPECT_EQ(out16.alpha, 32768);
            EXPECT_EQ(out16.red, 0);
            EXPECT_EQ(out16.green, 0);
            EXPECT_EQ(out16.blue, 0);
            // At 32 bits a negative channel stays in "RGB"; a positive measure takes it to zero.
            const PF_PixelFloat out32 = renderOne(PF_PixelFloat{0.5f, 0.7f, -0.2f, 3.0f}, 32);
            EXPECT_EQ(out32.alpha, 0.5f);
            EXPECT_EQ(out32.red, 0.0f);
            EXPECT_EQ(out32.green, mode == RGB ? -0.2f : 0.0f);
            EXPECT_EQ(out32.blue, 0.0f);
        }
    }
}

TEST_F(SoftClipHost, BlackStaysBlackInEveryModeAndSetting) {
    for (int mode : kAllModes) {
        for (double knee : {0.0, 0.5, 1.0}) {
            set(mode, 0.0, knee);
            const PF_PixelFloat out = renderOne(PF_PixelFloat{0.25f, 0.0f, 0.0f, 0.0f}, 32);
            EXPECT_EQ(bitsOf(out.red), 0u) << mode << " " << knee;
            EXPECT_EQ(bitsOf(out.green), 0u) << mode << " " << knee;
            EXPECT_EQ(bitsOf(out.blue), 0u) << mode << " " << knee;
            EXPECT_EQ(renderOne(PF_Pixel16{5, 0, 0, 0}, 16).blue, 0) << mode << " " << knee;
        }
    }
}

TEST_F(SoftClipHost, SixteenBitLumaBelowTheFloorIsScaledAway) {
    // Blue 1 alone has the measure 0.114 * 2^-15, below 0.00001: the factor is that measure over
    // the floor, about 0.35, and blue rounds to 0.
    set(LUMA, 1.0, 1.0);
    const PF_Pixel16 out = renderOne(PF_Pixel16{32768, 0, 0, 1}, 16);
    EXPECT_EQ(out.alpha, 32768);
    EXPECT_EQ(out.red, 0);
    EXPECT_EQ(out.green, 0);
    EXPECT_EQ(out.blue, 0);
}

TEST_F(SoftClipHost, NanStaysNanAndANanMeasureTakesTheColor) {
    for (int mode : kAllModes) {
        set(mode);
        const PF_PixelFloat out = renderOne(PF_PixelFloat{1.0f, 0.5f, 0.25f, kNaN}, 32);
        EXPECT_EQ(out.alpha, 1.0f) << mode;
        EXPECT_TRUE(std::isnan(out.blue)) << mode;
        // In the measure modes the NaN blue makes the measure NaN, and the colour with it.
        EXPECT_EQ(std::isnan(out.red), mode != RGB) << mode;
        EXPECT_EQ(std::isnan(out.green), mode != RGB) << mode;
    }
}

TEST_F(SoftClipHost, NonPositiveMeasureLeavesNegativeColorAlone) {
    const struct {
        int mode;
        PF_PixelFloat in;
    } cases[] = {
        {LIGHTNESS, {0.5f, 1.0f, -1.0f, 0.0f}},
        {LUMA, {0.5f, -1.0f, 0.2f, 0.5f}},
        {VALUE, {0.5f, -0.5f, -0.25f, -1.0f}},
    };
    for (const auto& c : cases) {
        set(c.mode);
        const PF_PixelFloat out = renderOne(c.in, 32);
        EXPECT_EQ(std::memcmp(&out, &c.in, sizeof out), 0) << c.mode;
    }
}

// A frame whose every pixel differs, for following pixels through the bands.
World patternFrame(int width, int height, int depth, std::size_t padding) {
    World w(width, height, depth, padding);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (depth == 8) {
                w.at<PF_Pixel>(x, y) = PF_Pixel{
                    static_cast<A_u_char>(x * 7 + y), static_cast<A_u_char>(x * 13 + y * 5),
                    static_cast<A_u_char>(255 - x * 3 - y), static_cast<A_u_char>(x * y)};
            } else {
                w.at<PF_PixelFloat>(x, y) =
                    PF_PixelFloat{0.1f * x, 0.3f * x - 0.2f * y, 0.05f * y, 1.5f - 0.1f * x};
            }
        }
    }
    return w;
}

TEST_F(SoftClipHost, EveryPixelOfAFrameComesOutWhereItWent) {
    for (int depth : {8, 32}) {
        for (int mode : kAllModes) {
            set(mode, 0.8, 0.7);
            World in = patternFrame(19, 11, depth, 12);
            World out(19, 11, depth, 4);
            ASSERT_EQ(host.renderFrame(in, out, depth), PF_Err_NONE);
            for (int y = 0; y < in.height(); ++y) {
                for (int x = 0; x < in.width(); ++x) {
                    SCOPED_TRACE(::testing::Message() << depth << "-bit, mode " << mode << ", ("
                                                      << x << ", " << y << ")");
                    if (depth == 8) {
                        const PF_Pixel alone = renderOne(in.at<PF_Pixel>(x, y), 8);
                        EXPECT_EQ(std::memcmp(&out.at<PF_Pixel>(x, y), &alone, sizeof alone), 0);
                    } else {
                        const PF_PixelFloat alone = renderOne(in.at<PF_PixelFloat>(x, y), 32);
                        EXPECT_EQ(std::memcmp(&out.at<PF_PixelFloat>(x, y), &alone, sizeof alone),
                                  0);
                    }
                }
            }
        }
    }
}

TEST_F(SoftClipHost, AnUnsupportedDepthLeavesTheOutputAlone) {
    World in(4, 4, 64), out(4, 4, 64);
    for (std::uint8_t& b : in.bytes()) b = 0x40;
    for (std::uint8_t& b : out.bytes()) b = 0x5A;
    const std::vector<std::uint8_t> before = out.bytes();
    EXPECT_EQ(host.renderFrame(in, out, 64), PF_Err_NONE);
    EXPECT_EQ(out.bytes(), before);
}

// Renders a frame filled with one pixel after a parameter checkout has failed, and checks every
// output pixel against the expected one.
template <class Pixel>
void expectEveryPixel(Host& host, const Pixel& in, const Pixel& expected, int depth) {
    World input(5, 3, depth), output(5, 3, depth);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) input.at<Pixel>(x, y) = in;
    EXPECT_EQ(host.smartRender(input, output, depth), PF_Err_INVALID_INDEX);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(std::memcmp(&output.at<Pixel>(x, y), &expected, sizeof expected), 0)
                << x << ", " << y;
}

// A failed parameter checkout leaves that record and every later one zero: a zero "Mode" reads as
// no mode and copies every pixel; a zero "Maximum" or "Knee Sharpness" turns positive colour to 0.
TEST(SoftClipZeroRecords, FollowTheFailedCheckout) {
    const PF_Pixel in8 = {200, 255, 1, 128};
    const PF_Pixel16 in16 = {32768, 30000, 1, 16384};
    const PF_PixelFloat in32 = {0.5f, 0.25f, 0.1f, 2.0f};
    for (int failsAt : {MODE, MAXIMUM, KNEE_SHARPNESS}) {
        SCOPED_TRACE(::testing::Message() << "checkout fails at " << failsAt);
        Host host(softClipModule());
        ASSERT_EQ(host.setUp(), PF_Err_NONE);
        host.faults_.checkoutParamFailsAt = failsAt;
        host.faults_.error = PF_Err_INVALID_INDEX;
        const bool copies = failsAt == MODE;
        expectEveryPixel(host, in8, copies ? in8 : PF_Pixel{200, 0, 0, 0}, 8);
        expectEveryPixel(host, in16, copies ? in16 : PF_Pixel16{32768, 0, 0, 0}, 16);
        expectEveryPixel(host, in32, copies ? in32 : PF_PixelFloat{0.5f, 0.0f, 0.0f, 0.0f}, 32);
    }
}

}  // namespace
