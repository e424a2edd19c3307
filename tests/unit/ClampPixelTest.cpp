/*
 * Checks the per-pixel clamp and the conversions between integer channels and working floats
 * against values worked out by hand. The clamp tests build a Settings with small helpers, pass a
 * pixel through clamp() and compare the copy that comes back. The conversion tests send integers
 * to float and back, or feed in floats at the rounding and saturation limits. Comparisons are
 * exact, with no tolerance, so a change in the order of operations or in rounding can make them
 * fail.
 */
#include "ClampPixel.h"
#include "PixelConversion.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using namespace zqf;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// Adding two of these overflows to infinity, which gives an infinite lightness from finite
// channels.
const float kMax = std::numeric_limits<float>::max();

// The defaults limit colour by its value to 0..1 and leave alpha alone, so a case states only what
// it changes.
struct Settings {
    bool colorEnabled = true;
    int measureMode = MEASURE_VALUE;
    float rgbMin = 0.0f;
    float rgbMax = 1.0f;
    bool alphaEnabled = false;
    float alphaMin = 0.0f;
    float alphaMax = 1.0f;
};

// Alpha comes first, so {0.3f, 2.0f, 1.0f, 0.5f} has alpha 0.3 and red 2. Red, green and blue must
// stay adjacent and in this order, because a test below indexes them from the address of red.
struct Rgba {
    float alpha, red, green, blue;
};

// ClampPixel changes its channels in place; taking the pixel by value leaves the caller's input as
// it was.
Rgba clamp(Rgba p, const Settings& s) {
    ClampPixel(p.alpha, p.red, p.green, p.blue, s.colorEnabled, s.measureMode, s.rgbMin, s.rgbMax,
               s.alphaEnabled, s.alphaMin, s.alphaMax);
    return p;
}

// NaN equals NaN here: the cases say where NaN must come out.
bool same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

Settings mode(int m) {
    Settings s;
    s.measureMode = m;
    return s;
}

// Works on its own copy of the settings, so it can wrap mode() in a table entry.
Settings with(Settings s, float rgbMin, float rgbMax) {
    s.rgbMin = rgbMin;
    s.rgbMax = rgbMax;
    return s;
}

// Colour limiting is off here, so the colour channels must come back untouched, as the 3, 3, 3 of
// one case shows.
Settings alphaLimits(float alphaMin, float alphaMax) {
    Settings s;
    s.colorEnabled = false;
    s.alphaEnabled = true;
    s.alphaMin = alphaMin;
    s.alphaMax = alphaMax;
    return s;
}

struct ClampCase {
    const char* what;
    Settings settings;
    Rgba in;
    Rgba out;
};

// In the measured modes a pixel is expected to scale by maximum / measure when the measure exceeds
// the maximum, and then to be raised to the minimum. Lightness is the mean of the largest and
// smallest channel: 3, 1, 2 measures (3 + 1) / 2 = 2, so the factor is 0.5 and the result 1.5,
// 0.5, 1. RGB mode has no common factor and limits each channel by itself. A NaN measure exceeds
// nothing, so such pixels are not scaled.
TEST(ClampPixel, LimitsColorAndAlphaAsDocumented) {
    Settings off;
    off.colorEnabled = false;
    const ClampCase cases[] = {
        {"value scales to the maximum",
         mode(MEASURE_VALUE),
         {0.3f, 2.0f, 1.0f, 0.5f},
         {0.3f, 1.0f, 0.5f, 0.25f}},
        {"rgb clips each channel",
         mode(MEASURE_RGB),
         {0.3f, 2.0f, 1.0f, 0.5f},
         {0.3f, 1.0f, 1.0f, 0.5f}},
        {"lightness", mode(MEASURE_LIGHTNESS), {1, 3.0f, 1.0f, 2.0f}, {1, 1.5f, 0.5f, 1.0f}},
        {"luma of equal channels is exact",
         mode(MEASURE_LUMA),
         {1, 2.0f, 2.0f, 2.0f},
         {1, 1.0f, 1.0f, 1.0f}},
        {"black stays black in value", mode(MEASURE_VALUE), {1, 0, 0, 0}, {1, 0, 0, 0}},
        {"black stays black in lightness", mode(MEASURE_LIGHTNESS), {1, 0, 0, 0}, {1, 0, 0, 0}},
        {"black stays black in luma", mode(MEASURE_LUMA), {1, 0, 0, 0}, {1, 0, 0, 0}},
        {"black stays black in rgb", mode(MEASURE_RGB), {1, 0, 0, 0}, {1, 0, 0, 0}},
        {"measure equal to the maximum",
         mode(MEASURE_VALUE),
         {1, 1.0f, 0.7f, 0.3f},
         {1, 1.0f, 0.7f, 0.3f}},
        {"negative minimum keeps threshold 0",
         with(mode(MEASURE_VALUE), -0.5f, 1.0f),
         {1, -0.8f, -0.2f, 0.5f},
         {1, -0.5f, -0.2f, 0.5f}},
        {"minimum above maximum wins",
         with(mode(MEASURE_RGB), 0.6f, 0.4f),
         {1, 0.1f, 0.5f, 3.0f},
         {1, 0.6f, 0.6f, 0.6f}},
        {"measure below threshold never scales",
         with(mode(MEASURE_VALUE), 0.5f, 0.2f),
         {1, 0.4f, 0.1f, 0.0f},
         {1, 0.5f, 0.5f, 0.5f}},
        {"both off passes through", off, {2.0f, -1.0f, 5.0f, kNaN}, {2.0f, -1.0f, 5.0f, kNaN}},
        {"alpha maximum applied last wins",
         alphaLimits(0.8f, 0.6f),
         {0.1f, 3, 3, 3},
         {0.6f, 3, 3, 3}},
        {"alpha limits", alphaLimits(0.2f, 0.9f), {0.1f, 0, 0, 0}, {0.2f, 0, 0, 0}},
        {"alpha above maximum", alphaLimits(0.2f, 0.9f), {1.5f, 0, 0, 0}, {0.9f, 0, 0, 0}},
        {"nan alpha stays nan", alphaLimits(0.2f, 0.9f), {kNaN, 0, 0, 0}, {kNaN, 0, 0, 0}},
        {"nan channel becomes the maximum in rgb",
         mode(MEASURE_RGB),
         {1, kNaN, 0.5f, 2.0f},
         {1, 1.0f, 0.5f, 1.0f}},
        {"nan channel stays nan in value",
         mode(MEASURE_VALUE),
         {1, kNaN, 0.5f, 0.25f},
         {1, kNaN, 0.5f, 0.25f}},
        {"nan channel stays nan in luma",
         mode(MEASURE_LUMA),
         {1, 0.5f, kNaN, 0.25f},
         {1, 0.5f, kNaN, 0.25f}},
        {"unknown mode applies only the minimum",
         mode(-1),
         {1, 5.0f, -0.5f, 0.0f},
         {1, 5.0f, 0.0f, 0.0f}},
        {"color limits leave alpha alone", mode(MEASURE_RGB), {7.0f, 2, 2, 2}, {7.0f, 1, 1, 1}},
        {"+inf in rgb becomes the maximum",
         mode(MEASURE_RGB),
         {1, kInf, 0.5f, 2.0f},
         {1, 1.0f, 0.5f, 1.0f}},
        {"-inf scales to -inf and meets the minimum",
         mode(MEASURE_VALUE),
         {1, -kInf, 0.5f, 2.0f},
         {1, 0.0f, 0.25f, 1.0f}},
        {"-inf beside +inf is -inf times 0",
         mode(MEASURE_VALUE),
         {1, kInf, -kInf, 0.5f},
         {1, 1.0f, kNaN, 0.0f}},
        {"lightness of +inf and -inf is nan and never scales",
         mode(MEASURE_LIGHTNESS),
         {1, kInf, -kInf, 0.5f},
         {1, kInf, 0.0f, 0.5f}},
        {"nan beside +inf makes the measure nan",
         mode(MEASURE_VALUE),
         {1, kInf, 0.5f, kNaN},
         {1, kInf, 0.5f, kNaN}},
        {"finite channels with an infinite lightness scale to 0",
         mode(MEASURE_LIGHTNESS),
         {1, kMax, kMax, kMax},
         {1, 0.0f, 0.0f, 0.0f}},
    };
    for (const ClampCase& c : cases) {
        const Rgba got = clamp(c.in, c.settings);
        // Expectations that do not stop the test, so one run names every failing case and channel.
        EXPECT_TRUE(same(got.alpha, c.out.alpha)) << c.what << ": alpha " << got.alpha;
        EXPECT_TRUE(same(got.red, c.out.red)) << c.what << ": red " << got.red;
        EXPECT_TRUE(same(got.green, c.out.green)) << c.what << ": green " << got.green;
        EXPECT_TRUE(same(got.blue, c.out.blue)) << c.what << ": blue " << got.blue;
    }
}

// At an infinite measure the factor is 0: a +inf channel, wherever it stands, comes out at the
// maximum instead of as NaN, and the finite channels as 0.
TEST(ClampPixel, InfiniteChannelComesOutAtTheMaximumInEveryMeasuredMode) {
    // Three modes times three positions of the infinite channel.
    for (int m : {MEASURE_LIGHTNESS, MEASURE_LUMA, MEASURE_VALUE}) {
        for (int at = 0; at < 3; ++at) {
            Rgba in = {1, 0.5f, 0.25f, 3.0f};
            (&in.red)[at] = kInf;
            Rgba out = {1, 0.0f, 0.0f, 0.0f};
            (&out.red)[at] = 2.0f;
            // A maximum of 2 instead of the default 1 shows that the infinite channel takes the
            // limit set and not a fixed 1.
            const Rgba got = clamp(in, with(mode(m), 0.0f, 2.0f));
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ((&got.red)[i], (&out.red)[i])
                    << "mode " << m << ", +inf at " << at << ", channel " << i;
            }
            EXPECT_EQ(got.alpha, 1.0f);
        }
    }
}

// Scaling keeps the ratios: the factor is formed once and multiplies all three channels.
TEST(ClampPixel, ScalingUsesOneFactor) {
    const Rgba got = clamp({1, 3.0f, 1.5f, 0.75f}, mode(MEASURE_VALUE));
    // The same two roundings as a shared factor gives: one for 1 / 3, one for each product.
    // Dividing each channel by 3 instead could differ in the last bit and fail the exact
    // comparison.
    const float factor = 1.0f / 3.0f;
    EXPECT_EQ(got.red, 3.0f * factor);
    EXPECT_EQ(got.green, 1.5f * factor);
    EXPECT_EQ(got.blue, 0.75f * factor);
}

// Compares floats by their bit patterns; memcpy reads them without breaking the aliasing rules.
std::uint32_t bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(WorkingFloats, ReciprocalsAreTheSinglePrecisionValues) {
    // The quotient is formed in double and then rounded to float, and the constant must be that
    // very float. 2^-15 in the next check is a power of two and so exact.
    EXPECT_EQ(bits(kChannel8ToWorking), bits(static_cast<float>(1.0 / 255.0)));
    EXPECT_EQ(kChannel16ToWorking, std::ldexp(1.0f, -15));
}

TEST(WorkingFloats, FullRangeSixteenBitRoundTripIsExactForEveryValue) {
    EXPECT_EQ(bits(kFullRange16ToWorking), bits(static_cast<float>(1.0 / 65535.0)));
    for (int c = 0; c <= 65535; ++c) {
        // ASSERT stops at the first bad value instead of reporting up to 65536 of them.
        ASSERT_EQ(fullRange16FromWorking(workingFromFullRange16(static_cast<std::uint16_t>(c))), c)
            << c;
    }
}

// Out-of-range values saturate at 0 or 65535, and NaN becomes 0.
TEST(WorkingFloats, FullRangeSixteenBitLeavesByTheEightBitRule) {
    EXPECT_EQ(fullRange16FromWorking(1.0f), 65535);
    EXPECT_EQ(fullRange16FromWorking(2.0f), 65535);
    EXPECT_EQ(fullRange16FromWorking(-1.0f), 0);
    EXPECT_EQ(fullRange16FromWorking(kNaN), 0);
    EXPECT_EQ(fullRange16FromWorking(kInf), 65535);
    // 0.5 leaves rounded half up: 32767.5 + 0.5 = 32768.
    EXPECT_EQ(fullRange16FromWorking(0.5f), 32768);
}

TEST(WorkingFloats, EightAndSixteenBitRoundTripsAreExact) {
    for (int c = 0; c <= 255; ++c)
        EXPECT_EQ(channel8FromWorking(workingFromChannel8(static_cast<std::uint8_t>(c))), c);
    for (int c = 0; c <= 65535; ++c) {
        // White is 32768 in this format, so higher codes do not survive the trip: 40000 becomes
        // about 1.22 and comes back as 32768.
        const int expected = c > 32768 ? 32768 : c;
        ASSERT_EQ(channel16FromWorking(workingFromChannel16(static_cast<std::uint16_t>(c))),
                  expected)
            << c;
    }
}

// One working float and the integers it must become with white at 255 and at 32768.
struct OutCase {
    float x;
    int eight;
    int sixteen;
};

// With 0.5 the 8-bit result is 127.5 + 0.5 = 128 and the 16-bit one 16384. 1/510 is half an 8-bit
// step, so it rounds up to 1; at 16 bits it is about 64.25 and rounds to 64.
TEST(WorkingFloats, ChannelsRoundHalfUpAndSaturate) {
    const OutCase cases[] = {
        {0.5f, 128, 16384},
        {-0.25f, 0, 0},
        {-0.0f, 0, 0},
        {1.5f, 255, 32768},
        {kNaN, 0, 0},
        {std::numeric_limits<float>::infinity(), 255, 32768},
        {-std::numeric_limits<float>::infinity(), 0, 0},
        {1.0f / 510.0f, 1, 64},
    };
    for (const OutCase& c : cases) {
        EXPECT_EQ(channel8FromWorking(c.x), c.eight) << c.x;
        EXPECT_EQ(channel16FromWorking(c.x), c.sixteen) << c.x;
    }
}

}  // namespace
