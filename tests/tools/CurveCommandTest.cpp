#include "CurveCommand.h"
#include "CurvePlot.h"
#include "EffectSession.h"
#include "TestImages.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace zqf {
namespace tool {
namespace {

using tooltest::runTool;
using tooltest::ScratchDir;

// The curves are the module's own outputs: the clamp at "RGB" with maximum 0.5 holds every ramp
// at the input up to 0.5 and at 0.5 above it.
TEST(CurveCommandTest, CurvesAreTheModulesOutputsForEachRamp) {
    EffectSession session(ZQF_CLAMP_MODULE);
    std::vector<PF_ParamDef>& params = session.host().params();
    applySetting(params, {"RGB Max Type", "RGB"});
    applySetting(params, {"RGB Max", "0.5"});
    const std::vector<float> inputs = {0.0f, 0.25f, 0.5f, 1.0f, 4.0f};
    const std::vector<Curve> curves = measureCurves(session, inputs);
    ASSERT_EQ(curves.size(), 4u);
    const char* labels[] = {"grey", "red", "green", "blue"};
    for (std::size_t i = 0; i < curves.size(); ++i) {
        EXPECT_EQ(curves[i].label, labels[i]);
        EXPECT_EQ(curves[i].outputs, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.5f, 0.5f}))
            << labels[i];
    }
}

TEST(CurveCommandTest, TickStepsAreOneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        double span;
        double step;
    } cases[] = {{4.0, 1.0}, {1.0, 0.2}, {3.0, 0.5}, {10.0, 2.0}, {100.0, 20.0}, {0.05, 0.01}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(tickStep(c.span), c.step) << c.span;
}

TEST(CurveCommandTest, TickLabelsArePlainNumbers) {
    const struct {
        double value;
        double step;
        const char* label;
    } cases[] = {{10.0, 2.0, "10"},    {100.0, 20.0, "100"}, {0.6000000000000001, 0.2, "0.6"},
                 {-1e-17, 0.2, "0.0"}, {0.05, 0.01, "0.05"}, {1000000.0, 200000.0, "1000000"},
                 {2.5, 0.5, "2.5"}};
    for (const auto& c : cases) EXPECT_EQ(tickLabel(c.value, c.step), c.label) << c.value;
}

TEST(CurveCommandTest, SweepColorsNeverRepeat) {
    for (const std::size_t n : {std::size_t(4), std::size_t(8), std::size_t(9), std::size_t(20)}) {
        std::set<std::array<float, 3>> colors;
        for (std::size_t i = 0; i < n; ++i) colors.insert(sweepColor(i, n));
        EXPECT_EQ(colors.size(), n);
    }
}

// On grey every measure is the channel itself; on the warm ramp each popup choice draws its own
// line.
TEST(CurveCommandTest, EachChoiceOfAPopupSweepDrawsItsOwnCurve) {
    for (const char* module : {ZQF_CLAMP_MODULE, ZQF_SOFT_CLIP_MODULE}) {
        EffectSession session(module);
        std::vector<PF_ParamDef>& params = session.host().params();
        const std::string popup = std::string(module) == ZQF_CLAMP_MODULE ? "RGB Max Type" : "Mode";
        const std::vector<float> inputs = {0.0f, 0.5f, 1.0f, 2.0f, 4.0f};
        std::set<std::vector<float>> curves;
        for (const char* choice : {"Lightness", "Luma", "RGB", "Value"}) {
            applySetting(params, {popup, choice});
            curves.insert(measureRamps(session, inputs, {kWarmRamp})[0].outputs);
        }
        EXPECT_EQ(curves.size(), 4u) << module;
    }
}

// Level curves across the whole plot, low and high: every pixel along each is its own colour,
// so neither the legend nor anything drawn after the curves covers one.
TEST(CurveCommandTest, TheLegendCoversNoCurve) {
    CurveChart chart;
    chart.title = "levels";
    chart.inputs = {0.0f, 4.0f};
    const std::array<float, 3> colors[] = {{1.0f, 0.0f, 0.0f},
                                           {0.0f, 1.0f, 0.0f},
                                           {0.0f, 0.0f, 1.0f},
                                           {1.0f, 0.0f, 1.0f},
                                           {0.0f, 1.0f, 1.0f}};
    const float levels[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
    for (int i = 0; i < 5; ++i)
        chart.curves.push_back(
            {"level " + std::to_string(i), colors[i], 3, {levels[i], levels[i]}});
    const OIIO::ImageBuf image = drawCurveChart(chart);
    // The output axis runs from 0 to 1.2 over rows 620 up to 80; the input axis over columns 90
    // to 960.
    for (int i = 0; i < 5; ++i) {
        const int row = 620 - static_cast<int>(std::lround(levels[i] / 1.2 * 540));
        for (int x = 92; x <= 958; ++x) {
            std::array<float, 3> pixel;
            image.getpixel(x, row, pixel.data(), 3);
            ASSERT_EQ(pixel, colors[i]) << "level " << levels[i] << " at column " << x;
        }
    }
}

TEST(CurveCommandTest, ThePlotIsWrittenAsAPicture) {
    ScratchDir scratch;
    const tooltest::ToolRun run =
        runTool({"curve", "soft_clip", scratch.path("curve.png"), "--sweep",
                 "Knee Sharpness=0.25,0.5,0.75,1", "--set", "Mode=RGB", "--range", "2"},
                scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    const tooltest::TestImage image = tooltest::readTestImage(scratch.path("curve.png"));
    EXPECT_EQ(image.width, 1300);
    EXPECT_EQ(image.height, 700);
    EXPECT_EQ(image.channels, 3);
    // Not a blank page: the curves' colours are there.
    std::size_t colored = 0;
    for (std::size_t i = 0; i + 2 < image.samples.size(); i += 3)
        if (image.samples[i] != image.samples[i + 1] ||
            image.samples[i + 1] != image.samples[i + 2])
            ++colored;
    EXPECT_GT(colored, 2000u);
}

TEST(CurveCommandTest, AnOutputThatCannotBeWrittenFails) {
    ScratchDir scratch;
    const tooltest::ToolRun run =
        runTool({"curve", "clamp", scratch.path("none/curve.png")}, scratch);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("zqf-host: cannot write " + scratch.path("none/curve.png"), 0), 0u)
        << run.err;
}

}  // namespace
}  // namespace tool
}  // namespace zqf
