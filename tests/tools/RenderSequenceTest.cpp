#include "TestImages.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>

#include <regex>

namespace zqf {
namespace tooltest {
namespace {

// Three frames, each its own grey level above the clamp's maximum and one below.
class RenderSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int frame = 1; frame <= 3; ++frame)
            writeTestImage(scratch_.path("in." + std::to_string(1000 + frame) + ".exr"),
                           {2,
                            1,
                            3,
                            OIIO::TypeDesc::FLOAT,
                            {double(frame), double(frame), double(frame), 0.25 * frame, 0.0, 0.0}});
    }

    ScratchDir scratch_;
};

TEST_F(RenderSequenceTest, EachFrameIsRenderedInTurnWithALinePerFrame) {
    const ToolRun run =
        runTool({"render", "clamp", scratch_.path("in.@@@@.exr"), scratch_.path("out.%04d.exr"),
                 "--frames", "1001-1003", "--set", "RGB Max=2"},
                scratch_);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // Standard error is a file here, not a terminal: one line per frame, no bar.
    std::string lines;
    for (int frame = 1; frame <= 3; ++frame)
        lines += "frame " + std::to_string(frame) + "/3: wrote " +
                 scratch_.path("out.100" + std::to_string(frame) + ".exr") +
                 " \\([0-9.]+ k?B, [0-9]+\\.[0-9] s\\)\n";
    EXPECT_TRUE(std::regex_match(run.err, std::regex(lines))) << run.err;
    for (int frame = 1; frame <= 3; ++frame) {
        const TestImage out =
            readTestImage(scratch_.path("out." + std::to_string(1000 + frame) + ".exr"));
        const double limited = frame < 2 ? frame : 2.0;
        EXPECT_EQ(out.samples, (std::vector<double>{limited, limited, limited, 0.25 * frame, 0, 0}))
            << "frame " << frame;
    }
}

// A missing frame stops the sequence there with status 1; the frames before it are done.
TEST_F(RenderSequenceTest, AMissingFrameStopsTheSequenceNamingIt) {
    const ToolRun run = runTool({"render", "soft_clip", scratch_.path("in.#.exr"),
                                 scratch_.path("out.#.exr"), "--frames", "1002-1004"},
                                scratch_);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("zqf-host: cannot read " + scratch_.path("in.1004.exr")),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(scratch_.exists("out.1002.exr"));
    EXPECT_TRUE(scratch_.exists("out.1003.exr"));
    EXPECT_FALSE(scratch_.exists("out.1004.exr"));
}

// A lone '#' is four digits, and one frame is a range of its own.
TEST_F(RenderSequenceTest, OneFrameOfAFourDigitPattern) {
    const ToolRun run = runTool({"render", "clamp", scratch_.path("in.####.exr"),
                                 scratch_.path("out.#.exr"), "--frames", "1002", "--quiet"},
                                scratch_);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(scratch_.exists("out.1002.exr"));
    EXPECT_FALSE(scratch_.exists("out.1001.exr"));
}

// With --continue a missing frame is listed and the rest are rendered; the status says so.
TEST_F(RenderSequenceTest, ContinueRendersPastFailuresAndListsThem) {
    writeTestImage(scratch_.path("in.1005.exr"), {1, 1, 3, OIIO::TypeDesc::FLOAT, {0.5, 0.5, 0.5}});
    const ToolRun run =
        runTool({"render", "clamp", scratch_.path("in.####.exr"), scratch_.path("out.####.exr"),
                 "--frames", "1002-1005", "--continue", "--quiet"},
                scratch_);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(std::regex_match(run.err, std::regex("frame 3/4 failed: zqf-host: cannot read " +
                                                     scratch_.path("in.1004.exr") +
                                                     ": [^\n]+\n"
                                                     "zqf-host: 1 of 4 frames failed: 1004\n")))
        << run.err;
    for (const char* frame : {"1002", "1003", "1005"})
        EXPECT_TRUE(scratch_.exists(std::string("out.") + frame + ".exr")) << frame;
    EXPECT_FALSE(scratch_.exists("out.1004.exr"));
}

}  // namespace
}  // namespace tooltest
}  // namespace zqf
