#include "SoftClipCurve.h"
#include "SoftClipTestSupport.h"

#include <limits>
#include <string>
#include <vector>

namespace zqf {
namespace {

using test::bitsOf;
using test::matchesSevenDigits;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct CurveRow {
    double knee;
    double values[5];  // at x = 0.1, 0.5, 1, 2, 10
};

const double kTableInputs[5] = {0.1, 0.5, 1.0, 2.0, 10.0};

// The soft part of the curve table with maximum 1, stated to seven digits.
const CurveRow kSoftRows[] = {
    {0.25, {0.08909307, 0.3345965, 0.5181500, 0.7142295, 0.9734783}},
    {0.5, {0.09966800, 0.4621172, 0.7615942, 0.9640276, 1.0}},
    {0.75, {0.09999979, 0.4975958, 0.8933226, 0.9999806, 1.0}},
    {0.9, {0.1, 0.4999958, 0.9577824, 1.0, 1.0}},
};

class SoftCurveTable : public ::testing::TestWithParam<CurveRow> {};

TEST_P(SoftCurveTable, MatchesTheStatedValuesToSevenDigits) {
    const CurveRow row = GetParam();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(
            matchesSevenDigits(SoftClipCurve(kTableInputs[i], 1.0, row.knee), row.values[i]))
            << "knee " << row.knee << ", x " << kTableInputs[i];
    }
}

INSTANTIATE_TEST_SUITE_P(KneeBelowOne, SoftCurveTable, ::testing::ValuesIn(kSoftRows),
                         [](const ::testing::TestParamInfo<CurveRow>& row) {
                             return "Knee" + std::to_string(static_cast<int>(row.param.knee * 100));
                         });

TEST(SoftClipCurve, KneeOneIsTheSmallerOfXAndMaximumInSinglePrecision) {
    const float expected[5] = {0.1f, 0.5f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bitsOf(SoftClipCurve(kTableInputs[i], 1.0, 1.0)), bitsOf(expected[i]))
            << "x " << kTableInputs[i];
    }
    // Knees above 1 clip alike.
    EXPECT_EQ(SoftClipCurve(3.0, 0.5, 1.5), 0.5f);
    EXPECT_EQ(SoftClipCurve(0.25, 0.5, 1.5), 0.25f);
}

struct ExponentRow {
    double knee;
    double exponent;
};

// tan(0.45 pi) is 6.3137515...: the seventh digit is 2, so the stated 6.313750 is a slip of the
// table and the true value is checked instead.
const ExponentRow kExponents[] = {{0.25, 0.4142136}, {0.75, 2.414214}, {0.9, 6.313752}};

TEST(SoftClipExponent, MatchesTheTableToSevenDigits) {
    for (const ExponentRow& row : kExponents) {
        EXPECT_TRUE(matchesSevenDigits(softClipExponent(row.knee), row.exponent)) << row.knee;
    }
}

TEST(SoftClipExponent, HalfKneeGivesTheDoubleJustBelowOne) {
    // The quarter-turn multiplier lies one unit below the double nearest pi/2, which defines p
    // at the knee 0.5 to the bit.
    EXPECT_EQ(bitsOf(softClipExponent(0.5)), bitsOf(0.9999999999999997));
    EXPECT_EQ(softClipExponent(0.0), 0.0);
}

TEST(SoftClipCurve, ValuesNotAboveZeroPassUnchanged) {
    const double inputs[] = {0.0, -0.0, -0.5, -1e30, -kInf};
    for (double x : inputs) {
        for (double knee : {0.0, 0.5, 1.0}) {
            EXPECT_EQ(bitsOf(SoftClipCurve(x, 1.0, knee)), bitsOf(static_cast<float>(x)))
                << "x " << x << ", knee " << knee;
        }
    }
    EXPECT_TRUE(std::isnan(SoftClipCurve(kNaN, 1.0, 0.5)));
    EXPECT_TRUE(std::isnan(SoftClipCurve(kNaN, 1.0, 1.0)));
}

TEST(SoftClipCurve, KneeZeroOrMaximumZeroTurnsPositiveValuesToZero) {
    for (double x : {1e-6, 0.1, 1.0, 10.0, 1e30}) {
        EXPECT_EQ(bitsOf(SoftClipCurve(x, 1.0, 0.0)), bitsOf(0.0f)) << "knee 0, x " << x;
        for (double knee : {0.0, 0.25, 0.5, 0.9, 1.0}) {
            EXPECT_EQ(bitsOf(SoftClipCurve(x, 0.0, knee)), bitsOf(0.0f))
                << "maximum 0, knee " << knee << ", x " << x;
        }
    }
}

TEST(SoftClipCurve, KneeJustBelowOneIsAlmostAHardClip) {
    // p is about 636.6: (0.1)^p underflows to 0 in double precision, 0.5^p does not.
    EXPECT_EQ(SoftClipCurve(0.1, 1.0, 0.999), 0.0f);
    EXPECT_EQ(SoftClipCurve(0.5, 1.0, 0.999), 0.5f);
    // p is about 63.66: inputs from 0.05 up to well below the maximum pass unchanged to seven
    // digits (near the maximum the curve still bends: 0.99 gives 0.9886458).
    for (double x : {0.05, 0.1, 0.3, 0.5, 0.7}) {
        EXPECT_TRUE(matchesSevenDigits(SoftClipCurve(x, 1.0, 0.99), x)) << x;
    }
}

TEST(SoftClipCurve, ApproachesTheMaximumAndNeverPassesIt) {
    for (double maximum : {0.25, 1.0, 8.0}) {
        for (double knee : {0.1, 0.25, 0.5, 0.75, 0.99}) {
            float previous = 0.0f;
            for (double x = maximum / 64; x < maximum * 1e4; x *= 1.5) {
                const float y = SoftClipCurve(x, maximum, knee);
                EXPECT_LE(y, static_cast<float>(maximum)) << maximum << " " << knee << " " << x;
                EXPECT_GE(y, previous) << maximum << " " << knee << " " << x;
                previous = y;
            }
            // In single precision it reaches the maximum for large x.
            EXPECT_EQ(SoftClipCurve(maximum * 1e12, maximum, knee), static_cast<float>(maximum))
                << maximum << " " << knee;
        }
    }
}

TEST(SoftClipCurve, ShapeFormedOnceGivesTheSameBits) {
    std::vector<double> inputs = {-1.0, 0.0, 1e-7, 0.1, 0.5, 1.0, 2.0, 10.0, 1e6, kNaN, kInf};
    for (double knee : {0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 0.99, 0.999, 1.0, 1.5}) {
        const SoftClipShape shape = softClipShapeFor(knee);
        for (double maximum : {0.0, 0.5, 1.0, 3.0}) {
            for (double x : inputs) {
                EXPECT_EQ(bitsOf(SoftClipCurve(x, maximum, shape)),
                          bitsOf(SoftClipCurve(x, maximum, knee)))
                    << knee << " " << maximum << " " << x;
            }
        }
    }
}

}  // namespace
}  // namespace zqf
