#include "MeasureMode.h"
#include "SoftClipCurve.h"
#include "SoftClipPixel.h"
#include "SoftClipTestSupport.h"

#include <limits>

namespace zqf {
namespace {

using test::bitsOf;
using test::matchesSevenDigits;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

struct Rgb {
    float red, green, blue;
};

// Runs one pixel through SoftClipPixel with an alpha whose bits no arithmetic would produce, and
// checks that alpha came back untouched.
Rgb softClip(Rgb in, int mode, float maximum = 1.0f, float knee = 0.5f) {
    const float alphaIn = -std::numeric_limits<float>::denorm_min();
    float alpha = alphaIn;
    SoftClipPixel(alpha, in.red, in.green, in.blue, mode, maximum, knee);
    EXPECT_EQ(bitsOf(alpha), bitsOf(alphaIn)) << "alpha was written";
    return in;
}

void expectSameBits(Rgb actual, Rgb expected) {
    EXPECT_EQ(bitsOf(actual.red), bitsOf(expected.red));
    EXPECT_EQ(bitsOf(actual.green), bitsOf(expected.green));
    EXPECT_EQ(bitsOf(actual.blue), bitsOf(expected.blue));
}

struct Stated {
    double red, green, blue;  // to seven digits, kept in double so no digit is lost to float
};

struct FloatExample {
    const char* what;
    int mode;
    Rgb in;
    Stated stated;
};

const FloatExample kFloatExamples[] = {
    {"Value", MEASURE_VALUE, {2.0f, 1.0f, 0.5f}, {0.9640276, 0.4820138, 0.2410069}},
    {"Lightness, red above maximum",
     MEASURE_LIGHTNESS,
     {2.0f, 1.0f, 0.5f},
     {1.357254, 0.6786269, 0.3393134}},
    {"RGB", MEASURE_RGB, {10.0f, 2.0f, 0.5f}, {1.0, 0.9640276, 0.4621172}},
};

TEST(SoftClipPixel, FloatExamplesAtTheDefaultsMatchToSevenDigits) {
    for (const FloatExample& e : kFloatExamples) {
        const Rgb out = softClip(e.in, e.mode);
        EXPECT_TRUE(matchesSevenDigits(out.red, e.stated.red)) << e.what;
        EXPECT_TRUE(matchesSevenDigits(out.green, e.stated.green)) << e.what;
        EXPECT_TRUE(matchesSevenDigits(out.blue, e.stated.blue)) << e.what;
    }
}

TEST(SoftClipPixel, RgbSendsEachChannelThroughTheCurve) {
    const Rgb out = softClip({-0.5f, 0.3f, 4.0f}, MEASURE_RGB, 2.0f, 0.75f);
    // The single-precision settings and channels are widened to double for the curve.
    const double maximum = 2.0f, knee = 0.75f;
    expectSameBits(out,
                   {-0.5f, SoftClipCurve(0.3f, maximum, knee), SoftClipCurve(4.0f, maximum, knee)});
}

TEST(SoftClipPixel, MeasuresScaleAllThreeChannelsByOneFactor) {
    struct Case {
        int mode;
        float measure;  // of the pixel below, formed as each mode defines it
    };
    const Rgb in = {1.5f, 0.25f, 0.75f};
    const Case cases[] = {
        {MEASURE_LIGHTNESS, (1.5f + 0.25f) * 0.5f},
        {MEASURE_LUMA, (1.5f * 0.299f + 0.75f * 0.114f) + 0.25f * 0.587f},
        {MEASURE_VALUE, 1.5f},
    };
    for (const Case& c : cases) {
        const float k = SoftClipCurve(c.measure, 1.0, 0.5) / c.measure;
        const Rgb out = softClip(in, c.mode);
        SCOPED_TRACE(c.mode);
        expectSameBits(out, {in.red * k, in.green * k, in.blue * k});
    }
}

TEST(SoftClipPixel, HardClipLeavesAMeasureAtOrBelowTheMaximumExactly) {
    // With knee 1 the curve returns such a measure itself, so the factor is exactly 1.
    for (int mode : {MEASURE_LIGHTNESS, MEASURE_LUMA, MEASURE_VALUE}) {
        SCOPED_TRACE(mode);
        expectSameBits(softClip({0.5f, 0.1f, 0.3f}, mode, 0.5f, 1.0f), {0.5f, 0.1f, 0.3f});
    }
}

TEST(SoftClipPixel, MeasureBelowTheFloorIsDividedByTheFloor) {
    // Luma of a lone blue 2^-15 (the smallest 16-bit step) lies below 0.00001; with knee 1 the
    // curve returns it unchanged and the factor is the measure over the floor, about 0.35.
    const float blue = 0.000030517578125f;
    const float measure = 0.0f * 0.299f + blue * 0.114f + 0.0f * 0.587f;
    const Rgb out = softClip({0.0f, 0.0f, blue}, MEASURE_LUMA, 1.0f, 1.0f);
    expectSameBits(out, {0.0f, 0.0f, blue * (measure / 0.00001f)});
    EXPECT_NEAR(out.blue / blue, 0.35, 0.01);
}

TEST(SoftClipPixel, BlackStaysBlackInEveryModeAndSetting) {
    for (int mode : {MEASURE_LIGHTNESS, MEASURE_LUMA, MEASURE_RGB, MEASURE_VALUE}) {
        for (float knee : {0.0f, 0.5f, 0.999f, 1.0f}) {
            for (float maximum : {0.0f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << mode << " " << knee << " " << maximum);
                expectSameBits(softClip({0.0f, 0.0f, 0.0f}, mode, maximum, knee),
                               {0.0f, 0.0f, 0.0f});
            }
        }
    }
}

TEST(SoftClipPixel, KneeZeroOrMaximumZeroClearsPositiveColor) {
    for (float maximum : {0.0f, 1.0f}) {
        const float knee = maximum == 0.0f ? 0.5f : 0.0f;
        // Each positive channel goes, a negative one stays.
        expectSameBits(softClip({0.4f, -0.2f, 3.0f}, MEASURE_RGB, maximum, knee),
                       {0.0f, -0.2f, 0.0f});
        // A positive measure takes all three to zero, the negative channel too (-0 as the product).
        for (int mode : {MEASURE_LIGHTNESS, MEASURE_LUMA, MEASURE_VALUE}) {
            const Rgb out = softClip({0.4f, -0.2f, 3.0f}, mode, maximum, knee);
            EXPECT_EQ(out.red, 0.0f);
            EXPECT_EQ(out.green, 0.0f);
            EXPECT_EQ(out.blue, 0.0f);
        }
    }
}

// A measure at or below zero with colour that is not all zero: only negative float channels get
// there. The colour is left as it is rather than multiplied by the measure over the floor.
struct NonPositiveMeasure {
    int mode;
    Rgb in;
};

const NonPositiveMeasure kNonPositiveMeasures[] = {
    {MEASURE_LIGHTNESS, {1.0f, -1.0f, 0.0f}},   // measure exactly 0
    {MEASURE_LIGHTNESS, {0.5f, -2.0f, 0.25f}},  // measure below 0
    {MEASURE_LUMA, {-1.0f, 0.2f, 0.5f}},        // red outweighs the rest
    {MEASURE_VALUE, {-0.5f, -0.25f, -1.0f}},    // all negative
    {MEASURE_VALUE, {0.0f, -0.25f, -1.0f}},     // largest is 0
};

TEST(SoftClipPixel, NonPositiveMeasureLeavesTheColorAlone) {
    for (const NonPositiveMeasure& c : kNonPositiveMeasures) {
        SCOPED_TRACE(c.mode);
        expectSameBits(softClip(c.in, c.mode), c.in);
        expectSameBits(softClip(c.in, c.mode, 0.5f, 1.0f), c.in);
    }
}

TEST(SoftClipPixel, NanChannelStaysNanInEveryMode) {
    for (int nanAt = 0; nanAt < 3; ++nanAt) {
        for (int mode : {MEASURE_LIGHTNESS, MEASURE_LUMA, MEASURE_RGB, MEASURE_VALUE}) {
            Rgb in = {0.5f, 2.0f, 0.25f};
            (&in.red)[nanAt] = kNaN;
            const Rgb out = softClip(in, mode);
            EXPECT_TRUE(std::isnan((&out.red)[nanAt])) << "mode " << mode << ", NaN at " << nanAt;
        }
    }
}

TEST(SoftClipPixel, NanMeasureTurnsTheColorNan) {
    // Luma sums all three channels. The largest and smallest take the last operand when the
    // comparison fails, as vector max and min do, so a NaN blue is what makes them NaN.
    const struct {
        int mode;
        int nanAt;
    } cases[] = {{MEASURE_LUMA, 0},
                 {MEASURE_LUMA, 1},
                 {MEASURE_LUMA, 2},
                 {MEASURE_VALUE, 2},
                 {MEASURE_LIGHTNESS, 2}};
    for (const auto& c : cases) {
        Rgb in = {0.5f, 2.0f, 0.25f};
        (&in.red)[c.nanAt] = kNaN;
        const Rgb out = softClip(in, c.mode);
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", NaN at " << c.nanAt);
        EXPECT_TRUE(std::isnan(out.red));
        EXPECT_TRUE(std::isnan(out.green));
        EXPECT_TRUE(std::isnan(out.blue));
    }
}

TEST(SoftClipPixel, NanRedOrGreenIsPassedOverByLargestAndSmallest) {
    // A NaN red drops out of the first comparison, leaving green and blue; a NaN green wins the
    // first comparison and loses the second, leaving blue alone.
    const struct {
        int mode;
        Rgb in;
        float measure;
    } cases[] = {
        {MEASURE_VALUE, {kNaN, 2.0f, 0.25f}, 2.0f},
        {MEASURE_LIGHTNESS, {kNaN, 2.0f, 0.25f}, (2.0f + 0.25f) * 0.5f},
        {MEASURE_VALUE, {0.5f, kNaN, 3.0f}, 3.0f},
        {MEASURE_LIGHTNESS, {0.5f, kNaN, 3.0f}, 3.0f},
    };
    for (const auto& c : cases) {
        const float k = SoftClipCurve(c.measure, 1.0, 0.5) / c.measure;
        const Rgb out = softClip(c.in, c.mode);
        SCOPED_TRACE(c.mode);
        for (int i = 0; i < 3; ++i) {
            const float in = (&c.in.red)[i];
            if (std::isnan(in)) continue;
            EXPECT_EQ(bitsOf((&out.red)[i]), bitsOf(in * k)) << "channel " << i;
        }
    }
}

// At an infinite measure the factor is the curve's value over infinity, 0: a +inf channel,
// wherever it stands, comes out at the curve's value for an infinite input instead of as NaN, and
// the finite channels as 0 (-0 for a negative one).
TEST(SoftClipPixel, InfiniteChannelComesOutAtTheCurvesLimitInEveryMeasuredMode) {
    const struct {
        float maximum, knee, limit;
    } settings[] = {{2.0f, 0.5f, 2.0f}, {0.5f, 1.0f, 0.5f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}};
    for (const auto& s : settings) {
        for (int mode : {MEASURE_LIGHTNESS, MEASURE_LUMA, MEASURE_VALUE}) {
            for (int at = 0; at < 3; ++at) {
                Rgb in = {0.5f, -0.25f, 3.0f};
                (&in.red)[at] = kInf;
                Rgb out = {0.0f, -0.0f, 0.0f};
                (&out.red)[at] = s.limit;
                SCOPED_TRACE(testing::Message() << "maximum " << s.maximum << " knee " << s.knee
                                                << " mode " << mode << ", +inf at " << at);
                expectSameBits(softClip(in, mode, s.maximum, s.knee), out);
            }
        }
    }
}

// Where the rules give no infinite measure, or a NaN one, nothing changes: "RGB" sends +inf
// through the curve, -inf times 0 is NaN, and +inf with -inf or NaN measures NaN.
TEST(SoftClipPixel, OtherInfinitiesAndNanKeepTheRulesResult) {
    const struct {
        const char* what;
        int mode;
        Rgb in, out;
    } cases[] = {
        {"+inf in RGB",
         MEASURE_RGB,
         {kInf, 0.5f, 2.0f},
         {1.0f, SoftClipCurve(0.5, 1.0, 0.5), SoftClipCurve(2.0, 1.0, 0.5)}},
        {"-inf beside +inf", MEASURE_VALUE, {kInf, -kInf, 0.5f}, {1.0f, kNaN, 0.0f}},
        {"lightness of +inf and -inf", MEASURE_LIGHTNESS, {kInf, -kInf, 0.5f}, {kNaN, kNaN, kNaN}},
        {"luma of +inf and -inf", MEASURE_LUMA, {kInf, 0.5f, -kInf}, {kNaN, kNaN, kNaN}},
        {"NaN beside +inf", MEASURE_VALUE, {kInf, 0.5f, kNaN}, {kNaN, kNaN, kNaN}},
    };
    for (const auto& c : cases) {
        const Rgb got = softClip(c.in, c.mode);
        for (int i = 0; i < 3; ++i) {
            const float g = (&got.red)[i];
            const float e = (&c.out.red)[i];
            EXPECT_TRUE(std::isnan(e) ? std::isnan(g) : bitsOf(g) == bitsOf(e))
                << c.what << ", channel " << i << ": " << g;
        }
    }
}

TEST(SoftClipPixel, UnknownModeLeavesThePixelAlone) {
    const Rgb in = {2.0f, -1.0f, kNaN};
    for (int mode : {-1, 4, 1000}) expectSameBits(softClip(in, mode), in);
}

TEST(SoftClipPixel, ShapeFormedOnceGivesTheSameBits) {
    const Rgb pixels[] = {{2.0f, 1.0f, 0.5f}, {0.1f, 0.9f, 0.3f}, {1e-6f, 0.0f, 5.0f}};
    for (float knee : {0.0f, 0.3f, 0.5f, 0.99f, 1.0f}) {
        const SoftClipShape shape = softClipShapeFor(static_cast<double>(knee));
        for (int mode = -1; mode <= MEASURE_VALUE; ++mode) {
            for (Rgb p : pixels) {
                Rgb hoisted = p;
                float alpha = 1.0f;
                SoftClipPixel(alpha, hoisted.red, hoisted.green, hoisted.blue, mode, 1.5f, shape);
                SCOPED_TRACE(testing::Message() << knee << " " << mode);
                expectSameBits(hoisted, softClip(p, mode, 1.5f, knee));
            }
        }
    }
}

}  // namespace
}  // namespace zqf
