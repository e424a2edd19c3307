#include "TestImages.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>

#include <OpenImageIO/filesystem.h>

#include <cmath>
#include <limits>

namespace zqf {
namespace tooltest {
namespace {

const std::vector<std::string> kBothClampsOff = {"--set", "Enable Color Clamp=off", "--set",
                                                 "enable alpha clamp=OFF"};

class RenderFileTest : public ::testing::Test {
protected:
    ToolRun render(const std::string& module, const std::string& in, const std::string& out,
                   const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"render", module, scratch_.path(in), scratch_.path(out)};
        args.insert(args.end(), extra.begin(), extra.end());
        return runTool(args, scratch_);
    }

    void expectSameImage(const std::string& a, const std::string& b) {
        const TestImage first = readTestImage(scratch_.path(a));
        const TestImage second = readTestImage(scratch_.path(b));
        EXPECT_EQ(first.type, second.type);
        EXPECT_EQ(first.channels, second.channels);
        EXPECT_EQ(first.width, second.width);
        EXPECT_EQ(first.height, second.height);
        EXPECT_EQ(first.samples, second.samples);
    }

    ScratchDir scratch_;
};

// Every 8-bit level in every channel, alpha 0 included, passes through untouched.
TEST_F(RenderFileTest, EightBitFilesRoundTripExactlyWithBothClampsOff) {
    TestImage image{256, 1, 4, OIIO::TypeDesc::UINT8, {}};
    for (int i = 0; i < 256; ++i)
        image.samples.insert(image.samples.end(), {double(i), double(255 - i), double(i * 7 % 256),
                                                   double(i * 13 % 256)});
    writeTestImage(scratch_.path("in.png"), image);
    const ToolRun run = render("clamp", "in.png", "out.png", kBothClampsOff);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("wrote " + scratch_.path("out.png") + " (", 0), 0u) << run.err;
    expectSameImage("in.png", "out.png");
}

// A 16-bit file holds 65536 levels and the world 32769, so the levels that round-trip are the
// images of world values: (w * 65535 + 16384) div 32768 for w from 0 to 32768. All of them do.
TEST_F(RenderFileTest, SixteenBitFilesRoundTripExactlyWithBothClampsOff) {
    const int width = 257;
    const int height = 128;
    TestImage image{width, height, 4, OIIO::TypeDesc::UINT16, {}};
    for (int i = 0; i < width * height; ++i) {
        const auto level = [](long w) { return double((w % 32769 * 65535 + 16384) / 32768); };
        image.samples.insert(image.samples.end(),
                             {level(i), level(32768 - i % 32769), level(i * 7L), level(i * 13L)});
    }
    writeTestImage(scratch_.path("in.tif"), image);
    writeTestImage(scratch_.path("in.png"), image);
    for (const char* name : {"in.tif", "in.png"}) {
        const std::string out = std::string("out") + OIIO::Filesystem::extension(name);
        const ToolRun run = render("clamp", name, out, kBothClampsOff);
        ASSERT_EQ(run.status, 0) << run.err;
        expectSameImage(name, out);
    }
}

// Through a float world every 16-bit level comes back, not only the world's.
TEST_F(RenderFileTest, SixteenBitFilesRoundTripThroughAFloatWorld) {
    TestImage image{256, 256, 1, OIIO::TypeDesc::UINT16, {}};
    for (int i = 0; i < 65536; ++i) image.samples.push_back(i);
    writeTestImage(scratch_.path("in.tif"), image);
    const ToolRun run =
        render("clamp", "in.tif", "out.tif", {"--depth", "32", "--set", "Enable Color Clamp=0"});
    ASSERT_EQ(run.status, 0) << run.err;
    expectSameImage("in.tif", "out.tif");
}

TEST_F(RenderFileTest, FloatFilesRoundTripBitForBitWithBothClampsOff) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TestImage image{
        3, 2, 4, OIIO::TypeDesc::FLOAT, {-0.5, 0.0,  1e-40, 1.0, 4.25, 1e30,    nan,     -inf,
                                         0.1,  0.2,  0.3,   2.0, -0.0, 65504.0, 3.14159, -7.0,
                                         0.5,  0.25, 0.125, 1.5, 7.0,  8.0,     9.0,     0.75}};
    for (const char* name : {"in.exr", "in.tif"}) {
        writeTestImage(scratch_.path(name), image);
        const std::string out = std::string("out") + OIIO::Filesystem::extension(name);
        const ToolRun run = render("clamp", name, out, kBothClampsOff);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readTestImage(scratch_.path(out)).type, OIIO::TypeDesc::FLOAT);
        EXPECT_EQ(floatBits(scratch_.path(name)), floatBits(scratch_.path(out))) << name;
    }
}

TEST_F(RenderFileTest, HalfFilesStayHalfAndRoundTripExactly) {
    TestImage image{2, 1, 3, OIIO::TypeDesc::HALF, {-1.0, 0.333251953125, 4.0, 1000.0, 0.0, 2.5}};
    writeTestImage(scratch_.path("in.exr"), image);
    const ToolRun run = render("clamp", "in.exr", "out.exr", kBothClampsOff);
    ASSERT_EQ(run.status, 0) << run.err;
    expectSameImage("in.exr", "out.exr");
}

// The defaults' known results: "Value", maximum 1, knee 0.5 take 8-bit 255, 200, 100 to
// 194, 152, 76; a file without alpha renders with full alpha and gets none back.
TEST_F(RenderFileTest, SoftClipDefaultsOnAnEightBitFileWithoutAlpha) {
    writeTestImage(scratch_.path("in.png"), {1, 1, 3, OIIO::TypeDesc::UINT8, {255, 200, 100}});
    const ToolRun run = render("soft_clip", "in.png", "out.png");
    ASSERT_EQ(run.status, 0) << run.err;
    const TestImage out = readTestImage(scratch_.path("out.png"));
    EXPECT_EQ(out.channels, 3);
    EXPECT_EQ(out.type, OIIO::TypeDesc::UINT8);
    EXPECT_EQ(out.samples, (std::vector<double>{194, 152, 76}));
}

// A 16-bit white (65535, world 32768) comes out of the defaults as world 24956, which the file
// holds as (24956 * 65535 + 16384) div 32768; a grey file keeps its one channel.
TEST_F(RenderFileTest, SoftClipDefaultsOnASixteenBitGreyFile) {
    writeTestImage(scratch_.path("in.png"), {2, 1, 1, OIIO::TypeDesc::UINT16, {65535, 0}});
    const ToolRun run = render("soft_clip", "in.png", "out.png");
    ASSERT_EQ(run.status, 0) << run.err;
    const TestImage out = readTestImage(scratch_.path("out.png"));
    EXPECT_EQ(out.channels, 1);
    EXPECT_EQ(out.type, OIIO::TypeDesc::UINT16);
    EXPECT_EQ(out.samples, (std::vector<double>{double((24956L * 65535 + 16384) / 32768), 0}));
}

TEST_F(RenderFileTest, DepthOverridesTheFilesOwn) {
    // At 32 bits the clamp scales the float pixel 2, 1, 0.5 to 1, 0.5, 0.25; at 8 bits the
    // file's 1.0 ceiling would have come first.
    writeTestImage(scratch_.path("in.exr"), {1, 1, 3, OIIO::TypeDesc::FLOAT, {2.0, 1.0, 0.5}});
    ASSERT_EQ(render("clamp", "in.exr", "f.exr").status, 0);
    EXPECT_EQ(readTestImage(scratch_.path("f.exr")).samples, (std::vector<double>{1.0, 0.5, 0.25}));
    ASSERT_EQ(render("clamp", "in.exr", "b.exr", {"--depth", "8"}).status, 0);
    // Back from the 8-bit world by its own rule: the channel times 1/255 in single precision.
    const auto working = [](float channel) { return double(channel * 0.003921569f); };
    EXPECT_EQ(readTestImage(scratch_.path("b.exr")).samples,
              (std::vector<double>{working(255), working(255), working(128)}));
}

// +inf in each channel of a float file comes out of both effects at their defaults ("Value",
// limit 1) at the limit, the finite channels beside it at 0, and no NaN appears anywhere. The
// OpenEXR file is premultiplied: the limit comes out times alpha.
TEST_F(RenderFileTest, InfiniteChannelsComeOutOfBothEffectsAtTheirLimitAndNeverNaN) {
    const double inf = std::numeric_limits<double>::infinity();
    const TestImage image{
        4,
        1,
        4,
        OIIO::TypeDesc::FLOAT,
        {inf, 0.5, 0.25, 1.0, 0.5, inf, 0.25, 1.0, 0.5, 0.25, inf, 1.0, inf, inf, inf, 0.5}};
    const std::vector<double> expected = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0.5, 0.5, 0.5, 0.5};
    writeTestImage(scratch_.path("in.exr"), image);
    for (const char* module : {"clamp", "soft_clip"}) {
        const ToolRun run = render(module, "in.exr", "out.exr");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readTestImage(scratch_.path("out.exr")).samples, expected) << module;
    }
}

// A float file with alpha, in tiles, into formats without float, alpha or tiles.
TEST_F(RenderFileTest, FormatsTakeTheNearestTypeAndChannelsTheyHold) {
    TestImage image{20, 20, 4, OIIO::TypeDesc::FLOAT, {}, 16};
    for (int i = 0; i < 400; ++i)
        image.samples.insert(image.samples.end(), {0.5, 0.25, 0.125, 1.0});
    writeTestImage(scratch_.path("in.exr"), image);
    ASSERT_EQ(render("clamp", "in.exr", "out.png").status, 0);
    EXPECT_EQ(readTestImage(scratch_.path("out.png")).type, OIIO::TypeDesc::UINT16);
    ASSERT_EQ(render("clamp", "in.exr", "out.jpg").status, 0);
    const TestImage jpeg = readTestImage(scratch_.path("out.jpg"));
    EXPECT_EQ(jpeg.type, OIIO::TypeDesc::UINT8);
    EXPECT_EQ(jpeg.channels, 3);
}

struct FailureCase {
    std::string input;
    std::string output;
    std::string message;  // after "zqf-host: "
};

// Failures end with status 1 and a message naming the file; an existing OUTPUT is left as it was
// and no temporary file stays behind.
TEST_F(RenderFileTest, FilesThatCannotBeReadOrWrittenFail) {
    writeTestImage(scratch_.path("in.png"), {1, 1, 3, OIIO::TypeDesc::UINT8, {1, 2, 3}});
    writeTestImage(scratch_.path("old.png"), {1, 1, 3, OIIO::TypeDesc::UINT8, {9, 9, 9}});
    OIIO::Filesystem::write_text_file(scratch_.path("junk.png"), "this is no image");
    const FailureCase cases[] = {
        {"missing.png", "old.png", "cannot read " + scratch_.path("missing.png") + ": "},
        {"junk.png", "old.png", "cannot read " + scratch_.path("junk.png") + ": "},
        {"in.png", "no-such-dir/out.png",
         "cannot write " + scratch_.path("no-such-dir/out.png") + ": "},
        {"in.png", "in.png/out.png", "cannot write " + scratch_.path("in.png/out.png") + ": "},
    };
    const std::vector<std::string> before = scratch_.names();
    for (const FailureCase& c : cases) {
        const ToolRun run = render("clamp", c.input, c.output);
        EXPECT_EQ(run.status, 1) << c.input << " -> " << c.output << "\n" << run.err;
        EXPECT_EQ(run.err.rfind("zqf-host: " + c.message, 0), 0u) << run.err;
        EXPECT_EQ(scratch_.names(), before) << c.output;
        EXPECT_EQ(readTestImage(scratch_.path("old.png")).samples, (std::vector<double>{9, 9, 9}));
    }
}

TEST_F(RenderFileTest, AnExistingOutputIsReplacedWhole) {
    writeTestImage(scratch_.path("in.png"), {1, 1, 3, OIIO::TypeDesc::UINT8, {1, 2, 3}});
    writeTestImage(scratch_.path("out.png"),
                   {4, 4, 3, OIIO::TypeDesc::UINT8, std::vector<double>(48, 9)});
    ASSERT_EQ(render("clamp", "in.png", "out.png").status, 0);
    const TestImage out = readTestImage(scratch_.path("out.png"));
    EXPECT_EQ(out.width, 1);
    EXPECT_EQ(out.samples, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(scratch_.names().size(), 2u);
}

}  // namespace
}  // namespace tooltest
}  // namespace zqf
