// The OFX glue's parameter conventions against the cores' own tables: what the plug-in declares as
// a default must come back, through the conversion a render applies, as the AE effect's default;
// and what a host hands over is read as the AE effect reads its own values.
#include "ChoiceOptions.h"
#include "EffectCore.h"
#include "ParamConversion.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

namespace zqf {
namespace ofx {
namespace {

class CoreTable : public ::testing::TestWithParam<const EffectCore*> {};

TEST_P(CoreTable, DeclaredDefaultsReadBackAsTheAeDefaults) {
    const EffectCore& core = *GetParam();
    for (int i = 1; i < core.paramCount; ++i) {
        const ParamDescription& p = core.params[i];
        SCOPED_TRACE(p.name);
        if (p.kind == ParamKind::Checkbox) {
            EXPECT_EQ(booleanValue(booleanDefault(p.dephault)), p.dephault);
        } else if (p.kind == ParamKind::Popup) {
            const int index = choiceDefault(p.dephault);
            EXPECT_GE(index, 0);
            EXPECT_LT(index, p.choiceCount);
            EXPECT_EQ(choiceValue(index), p.dephault);
        }
    }
}

TEST_P(CoreTable, ChoiceOptionsAreTheDeclaredCount) {
    const EffectCore& core = *GetParam();
    for (int i = 1; i < core.paramCount; ++i) {
        const ParamDescription& p = core.params[i];
        if (p.kind != ParamKind::Popup) continue;
        SCOPED_TRACE(p.name);
        const std::vector<std::string> options = choiceOptions(p.choices);
        ASSERT_EQ(static_cast<int>(options.size()), p.choiceCount);
        for (const std::string& option : options) EXPECT_FALSE(option.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Ofx, CoreTable, ::testing::Values(&kClampCore, &kSoftClipCore),
                         [](const ::testing::TestParamInfo<const EffectCore*>& suite) {
                             return suite.param == &kClampCore ? "Clamp" : "SoftClip";
                         });

TEST(ChoiceOptions, KeepOrderAndEmptyOptions) {
    EXPECT_EQ(choiceOptions("Lightness|Luma|RGB|Value"),
              (std::vector<std::string>{"Lightness", "Luma", "RGB", "Value"}));
    EXPECT_EQ(choiceOptions("a||b"), (std::vector<std::string>{"a", "", "b"}));
}

// Values outside a parameter's range pass on for the core to take as the AE effect takes them: a
// boolean of 3 is on and one of -1 off, as an AE checkbox is on above 0; a choice outside the
// options selects no measure.
TEST(HostValues, AreReadInTheAeConvention) {
    struct Case {
        int ofx;
        double boolean;
        double choice;
    };
    const Case cases[] = {{0, 0, 1}, {1, 1, 2}, {3, 3, 4}, {-1, -1, 0}, {9, 9, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ofx);
        EXPECT_EQ(booleanValue(c.ofx), c.boolean);
        EXPECT_EQ(choiceValue(c.ofx), c.choice);
    }
}

// An unbounded side is the largest double, as hosts show an unset limit; a finite one is the
// float itself, not its decimal rounding.
TEST(RangeLimit, InfinityBecomesTheLargestDouble) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(rangeLimit(-inf), -DBL_MAX);
    EXPECT_EQ(rangeLimit(inf), DBL_MAX);
    EXPECT_EQ(rangeLimit(0.1f), static_cast<double>(0.1f));
    EXPECT_EQ(rangeLimit(-2.0f), -2.0);
}

TEST(Increment, IsOneStepOfTheLastDecimalShown) {
    EXPECT_DOUBLE_EQ(increment(0), 1.0);
    EXPECT_DOUBLE_EQ(increment(2), 0.01);
}

}  // namespace
}  // namespace ofx
}  // namespace zqf
