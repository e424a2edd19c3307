// Files whose colour is premultiplied by alpha, as an application interprets them: the AE module
// is handed straight colour and its result multiplied again, the OFX plug-in is handed the
// premultiplied image and divides it itself, and the two write the same file. --alpha overrides
// what the file says.
#include "TestImages.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

namespace zqf {
namespace tooltest {
namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();

std::vector<std::string> renderArgs(const std::string& api, const std::string& module,
                                    const ScratchDir& scratch, const std::string& in,
                                    const std::string& out, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"render",         "--api",           api,      module,
                                     scratch.path(in), scratch.path(out), "--quiet"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

struct PixelCase {
    const char* what;
    double in[4];
    std::vector<std::string> sets;
    double premultiplied[4];  // the result where the colour is taken as premultiplied
    double straight[4];       // and where it is taken as straight
};

// One pixel per case through the clamp, in files of both conventions, under each --alpha.
const PixelCase kPixelCases[] = {
    {"colour over the limit once divided",
     {0.8, 0.4, 0.2, 0.5},
     {},
     {0.5, 0.25, 0.125, 0.5},
     {0.8, 0.4, 0.2, 0.5}},
    {"a minimum on transparent black",
     {0, 0, 0, 0},
     {"RGB Min=0.1"},
     {0, 0, 0, 0},
     {0.1, 0.1, 0.1, 0}},
    {"additive colour with alpha 0 is kept",
     {0.3, 2, 0.1, 0},
     {},
     {0.3, 2, 0.1, 0},
     {0.15, 1, 0.05, 0}},
    {"negative alpha: colour kept, alpha clamped",
     {0.2, 3, 0.5, -0.5},
     {"Enable Alpha Clamp=on"},
     {0.2, 3, 0.5, 0},
     {0.2 / 3, 1, 0.5 / 3, 0}},
    {"NaN alpha: colour kept",
     {2, 0.5, 0.25, kNan},
     {},
     {2, 0.5, 0.25, kNan},
     {1, 0.25, 0.125, kNan}},
    {"alpha so small the quotient overflows: colour kept",
     {1, 0.5, 0.25, 1e-40},
     {},
     {1, 0.5, 0.25, 1e-40},
     {1, 0.5, 0.25, 1e-40}},
    {"an alpha clamp raising alpha multiplies by the new alpha",
     {0.1, 0.05, 0.025, 0.25},
     {"Enable Alpha Clamp=on", "Alpha Min=0.5"},
     {0.2, 0.1, 0.05, 0.5},
     {0.1, 0.05, 0.025, 0.5}},
};

struct ConventionCase {
    const char* file;  // OpenEXR is premultiplied by definition; this TIFF says it is straight
    bool filePremultiplied;
    const char* alpha;  // --alpha
    bool premultiplied;
};

const ConventionCase kConventions[] = {
    {"in.exr", true, "file", true},           {"in.exr", true, "premultiplied", true},
    {"in.exr", true, "straight", false},      {"in.tif", false, "file", false},
    {"in.tif", false, "premultiplied", true}, {"in.tif", false, "straight", false},
};

void expectSample(double actual, double expected, const std::string& what) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << ": " << actual;
    } else {
        EXPECT_NEAR(actual, expected, 1e-6 * std::max(1.0, std::fabs(expected))) << what;
    }
}

TEST(PremultipliedFileTest, FloatFilesRenderByTheirConventionInBothEditions) {
    ScratchDir scratch;
    for (const PixelCase& c : kPixelCases) {
        const TestImage pixel{1, 1, 4, OIIO::TypeDesc::FLOAT, {c.in, c.in + 4}};
        writeTestImage(scratch.path("in.exr"), pixel);
        writeTestImage(scratch.path("in.tif"), pixel);
        for (const ConventionCase& k : kConventions) {
            std::vector<std::string> extra = {"--alpha", k.alpha};
            for (const std::string& set : c.sets) extra.insert(extra.end(), {"--set", set});
            const std::string what = std::string(c.what) + ", " + k.file + " --alpha " + k.alpha;
            const std::string out = std::string("out.") + (k.file + 3);
            const std::string outOfx = std::string("ofx.") + (k.file + 3);
            const ToolRun ae =
                runTool(renderArgs("ae", "clamp", scratch, k.file, out, extra), scratch);
            const ToolRun ofx =
                runTool(renderArgs("ofx", "clamp", scratch, k.file, outOfx, extra), scratch);
            ASSERT_EQ(ae.status, 0) << what << "\n" << ae.err;
            ASSERT_EQ(ofx.status, 0) << what << "\n" << ofx.err;
            EXPECT_EQ(floatBits(scratch.path(outOfx)), floatBits(scratch.path(out))) << what;
            const std::vector<double> samples = readTestImage(scratch.path(out)).samples;
            const double* expected = k.premultiplied ? c.premultiplied : c.straight;
            for (int i = 0; i < 4; ++i)
                expectSample(samples[i], expected[i], what + ", channel " + std::to_string(i));
        }
    }
}

// Straight colour of every level under random alphas, premultiplied and rounded as a file that
// says it holds premultiplied colour does, with transparent black, colour at alpha 0 and opaque
// pixels among them.
TestImage premultipliedIntegers(OIIO::TypeDesc type, double white) {
    const int width = 256;
    const int height = 16;
    TestImage image{width, height, 4, type, {}};
    image.premultiplied = true;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> level(0.0, white);
    for (int i = 0; i < width * height; ++i) {
        const double alpha = i % 16 == 0 ? 0.0 : i % 16 == 1 ? white : std::round(level(random));
        for (int c = 0; c < 3; ++c) {
            const double colour = std::round(level(random));
            image.samples.push_back(i % 32 == 0 ? colour : std::round(colour * alpha / white));
        }
        image.samples.push_back(alpha);
    }
    return image;
}

const std::vector<std::string> kKeepingAlpha[] = {
    {},
    {"RGB Max Type=RGB", "RGB Max=0.6", "RGB Min=0.2"},
};
const std::vector<std::string> kRaisingAlpha[] = {
    {},
    {"RGB Max Type=RGB", "RGB Max=0.6", "RGB Min=0.2"},
    {"Enable Alpha Clamp=on", "Alpha Min=0.3", "Alpha Max=0.8"},
};

struct IntegerCase {
    const char* file;
    OIIO::TypeDesc type;
    double white;
    // The most the editions' levels differ by: the AE module sees straight colour in its
    // world's levels (255, or 32768 for 16-bit files' 65535), the plug-in divides in floats.
    double tolerance;
    // A 16-bit world holds the stored colour itself in 32769 levels before it is divided, so an
    // alpha clamp that raises a small alpha multiplies that rounding by the new alpha over the old
    // one; an 8-bit world holds an 8-bit file's levels as they are.
    const std::vector<std::string>* settings;
    std::size_t settingCount;
};

const IntegerCase kIntegerCases[] = {
    {"in8.tif", OIIO::TypeDesc::UINT8, 255, 1, kRaisingAlpha, 3},
    {"in16.tif", OIIO::TypeDesc::UINT16, 65535, 2, kKeepingAlpha, 2},
};

TEST(PremultipliedFileTest, IntegerFilesThatSayPremultipliedAgreeWithinALevel) {
    ScratchDir scratch;
    for (const IntegerCase& k : kIntegerCases) {
        const TestImage image = premultipliedIntegers(k.type, k.white);
        writeTestImage(scratch.path(k.file), image);
        ASSERT_FALSE(readsAsStraight(scratch.path(k.file)));
        for (std::size_t s = 0; s < k.settingCount; ++s) {
            const std::vector<std::string>& settings = k.settings[s];
            std::vector<std::string> sets;
            for (const std::string& set : settings) sets.insert(sets.end(), {"--set", set});
            const std::string what = std::string(k.file) + " " + ::testing::PrintToString(settings);
            const ToolRun ae =
                runTool(renderArgs("ae", "clamp", scratch, k.file, "ae.tif", sets), scratch);
            const ToolRun ofx =
                runTool(renderArgs("ofx", "clamp", scratch, k.file, "ofx.tif", sets), scratch);
            ASSERT_EQ(ae.status, 0) << what << "\n" << ae.err;
            ASSERT_EQ(ofx.status, 0) << what << "\n" << ofx.err;
            const TestImage a = readTestImage(scratch.path("ae.tif"));
            const TestImage o = readTestImage(scratch.path("ofx.tif"));
            ASSERT_EQ(a.samples.size(), o.samples.size()) << what;
            double most = 0;
            for (std::size_t i = 0; i < a.samples.size(); ++i)
                most = std::max(most, std::fabs(a.samples[i] - o.samples[i]));
            EXPECT_LE(most, k.tolerance) << what;
            // Still premultiplied, and saying so.
            EXPECT_FALSE(readsAsStraight(scratch.path("ae.tif"))) << what;
            EXPECT_FALSE(readsAsStraight(scratch.path("ofx.tif"))) << what;
        }
    }
}

// With both clamps off the module changes nothing, so every pixel comes back as stored, however
// its division rounded in the 8-bit world.
TEST(PremultipliedFileTest, UnchangedPixelsComeBackAsStored) {
    ScratchDir scratch;
    const TestImage image = premultipliedIntegers(OIIO::TypeDesc::UINT8, 255);
    writeTestImage(scratch.path("in.tif"), image);
    for (const char* api : {"ae", "ofx"}) {
        const ToolRun run = runTool(renderArgs(api, "clamp", scratch, "in.tif", "out.tif",
                                               {"--set", "Enable Color Clamp=off"}),
                                    scratch);
        ASSERT_EQ(run.status, 0) << api << "\n" << run.err;
        EXPECT_EQ(readTestImage(scratch.path("out.tif")).samples, image.samples) << api;
    }
}

// Colour above its alpha has straight colour above 1, which an 8-bit world cannot hold.
TEST(PremultipliedFileTest, StraightColourAnIntegerWorldClipsIsCounted) {
    ScratchDir scratch;
    TestImage image{2, 1, 4, OIIO::TypeDesc::UINT8, {200, 100, 10, 100, 50, 50, 50, 100}};
    image.premultiplied = true;
    writeTestImage(scratch.path("in.tif"), image);
    const ToolRun run = runTool(
        {"render", "clamp", scratch.path("in.tif"), scratch.path("out.tif"), "--quiet"}, scratch);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "zqf-host: warning: " + scratch.path("out.tif") +
                           ": 1 straight colour samples above 1 (colour above its alpha) clipped "
                           "by the 8-bit world\n");
}

}  // namespace
}  // namespace tooltest
}  // namespace zqf
