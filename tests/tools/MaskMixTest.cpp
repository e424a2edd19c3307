// --mix, --mask and --invert-mask through the OFX plug-in's "Mix", "Mask" clip and "Invert Mask":
// output = input + (effect - input) x mix x mask, the mask read from a file of its own size and
// depth, 0 where it has no pixel. What cannot be done is refused before anything is written.
#include "TestImages.h"
#include "ToolProcess.h"
#include "ToolRefusals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>

namespace zqf {
namespace tooltest {
namespace {

// The masks below are sized against these 8 by 4 pixels to be narrower, wider, taller or shorter;
// changing them changes what the cases cover.
const int kWidth = 8;
const int kHeight = 4;

// Straight float colour well over the clamp's limit, so that the effect changes every pixel.
TestImage sourceImage() {
    TestImage image{kWidth, kHeight, 4, OIIO::TypeDesc::FLOAT, {}};
    // Red differs in every pixel, from 1.5 to 9.25, so a result taken from the wrong pixel shows
    // up.
    for (int i = 0; i < kWidth * kHeight; ++i)
        image.samples.insert(image.samples.end(), {1.5 + 0.25 * i, 0.5, -0.25, 0.75});
    return image;
}

// One row of the blend test: a mask, how to read it as 0 to 1, and the options that go on the
// command line.
struct MaskCase {
    const char* what;
    TestImage mask;
    double fullScale;  // of the mask's samples
    int maskChannel;   // the channel that is the mask
    // An entry that starts with "MASK" is a file name: the mask is written under it in the scratch
    // folder, its extension choosing the format.
    std::vector<std::string> options;
};

// The mask's value at (x, y) of the source, top-left over top-left, 0 outside it.
double maskAt(const MaskCase& c, int x, int y) {
    const TestImage& m = c.mask;
    // With the mask of 5 by 6 pixels, x from 5 to 7 gives 0, and its rows 4 and 5 are never asked
    // for.
    if (x >= m.width || y >= m.height) return 0.0;
    return m.samples[std::size_t((y * m.width + x) * m.channels + c.maskChannel)] / c.fullScale;
}

// Multiples of step, wrapped at 256 so that whole steps stay valid 8-bit levels: with 37, item 6
// is 222 and item 7 is 259 - 256 = 3.
std::vector<double> ramp(int count, double step) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) values.push_back(std::fmod(i * step, 256.0));
    return values;
}

// An RGBA mask whose colour is what its alpha is not, so that only the alpha can give the result.
TestImage rgbaMask16() {
    TestImage mask{10, 2, 4, OIIO::TypeDesc::UINT16, {}};
    // Alpha climbs from 0 to 57000 over the 20 pixels while blue falls from 65535 to 8535, so both
    // stay within 16 bits.
    for (int i = 0; i < 20; ++i)
        mask.samples.insert(mask.samples.end(), {65535, 0, 65535 - 3000.0 * i, 3000.0 * i});
    return mask;
}

TEST(MaskMixTest, OutputIsInputPlusEffectTimesMixAndMask) {
    ScratchDir scratch;
    writeTestImage(scratch.path("in.exr"), sourceImage());
    ASSERT_EQ(runTool({"render", "--api", "ofx", "clamp", scratch.path("in.exr"),
                       scratch.path("full.exr"), "--quiet"},
                      scratch)
                  .status,
              0);
    // The expected blend is built from the tool's own render without mix or mask, so this test
    // covers the blending and not the clamp's arithmetic. Float files keep rounding to integer
    // levels out of the comparison.
    const std::vector<double> input = sourceImage().samples;
    const std::vector<double> full = readTestImage(scratch.path("full.exr")).samples;
    // The first row's mask is a filler: its options name no mask file, so it is neither written
    // nor read.
    const MaskCase cases[] = {
        {"mix alone", {1, 1, 1, OIIO::TypeDesc::UINT8, {255}}, 255, 0, {"--mix", "0.25"}},
        {"an 8-bit grey mask narrower and taller than the source",
         {5, 6, 1, OIIO::TypeDesc::UINT8, ramp(30, 37)},
         255,
         0,
         {"--mask", "MASK.png"}},
        {"the same inverted, with a mix",
         {5, 6, 1, OIIO::TypeDesc::UINT8, ramp(30, 37)},
         255,
         0,
         {"--mask", "MASK.png", "--invert-mask", "--mix", "0.5"}},
        {"a 16-bit RGBA mask wider than the source and two rows high",
         rgbaMask16(),
         65535,
         3,
         {"--mask", "MASK.png"}},
        {"a float mask of one pixel",
         {1, 1, 1, OIIO::TypeDesc::FLOAT, {0.5}},
         1,
         0,
         {"--mask", "MASK.exr"}},
    };
    for (const MaskCase& c : cases) {
        std::vector<std::string> args = {
            "render", "--api", "ofx", "clamp", scratch.path("in.exr"), scratch.path("out.exr"),
            "--quiet"};
        // These start as what the tool is expected to do when the options are absent: full effect,
        // mask not inverted.
        double mix = 1.0;
        bool invert = false;
        for (std::size_t i = 0; i < c.options.size(); ++i) {
            const std::string& option = c.options[i];
            // Reads the value that follows, which is then added to args on its own turn of the
            // loop. A row with "--mix" must therefore give a value after it.
            if (option == "--mix") mix = std::atof(c.options[i + 1].c_str());
            if (option == "--invert-mask") invert = true;
            // Matches at the start of the entry and in capitals, so the option "--mask" itself
            // goes to the else branch.
            if (option.rfind("MASK", 0) == 0) {
                writeTestImage(scratch.path(option), c.mask);
                args.push_back(scratch.path(option));
            } else {
                args.push_back(option);
            }
        }
        const bool masked = args.end() != std::find(args.begin(), args.end(), "--mask");
        const ToolRun run = runTool(args, scratch);
        // Has to stop the test: out.exr is reused, and after a failed run the picture of the case
        // before could be compared instead.
        ASSERT_EQ(run.status, 0) << c.what << "\n" << run.err;
        const std::vector<double> out = readTestImage(scratch.path("out.exr")).samples;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const double m = masked ? maskAt(c, x, y) : 1.0;
                // Inverting comes before the mix and also covers pixels outside the mask, where m
                // is 0 and the weight becomes the whole mix. For the inverted case, sample 111
                // gives m = 0.435, 1 - m = 0.565 and, with mix 0.5, a weight of 0.282.
                const double weight = mix * (invert ? 1.0 - m : m);
                for (int ch = 0; ch < 4; ++ch) {
                    const std::size_t i = std::size_t((y * kWidth + x) * 4 + ch);
                    // The tool's samples are single precision and this sum is in doubles, so a
                    // small tolerance is needed.
                    EXPECT_NEAR(out[i], input[i] + (full[i] - input[i]) * weight, 1e-6)
                        << c.what << " at " << x << "," << y << " channel " << ch;
                }
            }
        }
    }
}

// Mix 0 is the input to the bit, 1 the effect to the bit.
TEST(MaskMixTest, MixAtItsEndsIsTheInputOrTheEffect) {
    ScratchDir scratch;
    writeTestImage(scratch.path("in.exr"), sourceImage());
    const std::string in = scratch.path("in.exr");
    ASSERT_EQ(
        runTool({"render", "--api", "ofx", "clamp", in, scratch.path("full.exr")}, scratch).status,
        0);
    ASSERT_EQ(
        runTool({"render", "--api", "ofx", "clamp", in, scratch.path("one.exr"), "--mix", "1"},
                scratch)
            .status,
        0);
    ASSERT_EQ(
        runTool({"render", "--api", "ofx", "clamp", in, scratch.path("zero.exr"), "--mix", "0"},
                scratch)
            .status,
        0);
    // Compared by bits, because input + (effect - input) x 1 can round to a neighbour of the
    // effect in floating point, which a tolerance would hide.
    EXPECT_EQ(floatBits(scratch.path("one.exr")), floatBits(scratch.path("full.exr")));
    EXPECT_EQ(floatBits(scratch.path("zero.exr")), floatBits(in));
    // Without a visible effect the two checks above would hold whatever the mix did.
    EXPECT_NE(floatBits(scratch.path("full.exr")), floatBits(in));
}

// Each row holds the arguments, the exit status and a regular expression for the message, hence
// the escaped dots and parentheses. The status is 2 for a request that is refused and 1 for a mask
// file that cannot be read.
TEST(MaskMixTest, WhatCannotBeDoneIsRefusedAndNothingWritten) {
    ScratchDir scratch;
    writeTestImage(scratch.path("in.exr"), sourceImage());
    writeTestImage(scratch.path("mask.png"), {2, 2, 1, OIIO::TypeDesc::UINT8, {0, 1, 2, 3}});
    // Three channels and no alpha leave no single channel to take as the mask.
    writeTestImage(scratch.path("rgb.png"), {1, 1, 3, OIIO::TypeDesc::UINT8, {1, 2, 3}});
    const std::string onlyOfx =
        "--mix, --mask and --invert-mask are for --api ofx; the AE module has no mix or mask";
    // The rows without --api expect the same message as "--api ae", so the AE module is the
    // default. "mix=0.5" is answered with "Mix", so the name is matched regardless of case.
    const std::vector<RefusalCase> cases = {
        {{"render", "clamp", "IN", "OUT", "--mask", "MASK"}, 2, onlyOfx},
        {{"render", "--api", "ae", "clamp", "IN", "OUT", "--mix", "0.5"}, 2, onlyOfx},
        {{"render", "clamp", "IN", "OUT", "--invert-mask", "--mask", "MASK"}, 2, onlyOfx},
        {{"render", "--api", "ofx", "clamp", "IN", "OUT", "--mix", "1.5"},
         2,
         "--mix must be a number from 0 \\(the input\\) to 1 \\(the effect\\), not \"1.5\""},
        {{"render", "--api", "ofx", "clamp", "IN", "OUT", "--mix", "nan"},
         2,
         "--mix must be a number .*, not \"nan\""},
        {{"render", "--api", "ofx", "clamp", "IN", "OUT", "--invert-mask"},
         2,
         "--invert-mask needs --mask FILE"},
        {{"render", "--api", "ofx", "clamp", "IN", "OUT", "--mask", "SCRATCH/none.png"},
         1,
         "cannot read SCRATCH/none\\.png: .*"},
        {{"render", "--api", "ofx", "clamp", "IN", "OUT", "--mask", "RGB"},
         2,
         "the mask SCRATCH/rgb\\.png has 3 channels and no alpha; a mask is a file's alpha or its "
         "only channel"},
        {{"render", "--api", "ofx", "clamp", "IN", "OUT", "--alpha", "associated"},
         2,
         "--alpha must be file, premultiplied or straight, not \"associated\""},
        {{"render", "--api", "ofx", "clamp", "IN", "OUT", "--set", "mix=0.5"},
         2,
         "\"Mix\" is set through zqf-host's --mix, not --set"},
        {{"render", "--api", "ofx", "clamp", "IN", "OUT", "--set", "Source Alpha=Straight"},
         2,
         "\"Source Alpha\" is set through zqf-host's --alpha, not --set"},
        {{"render", "--api", "ofx", "soft_clip", "IN", "OUT", "--set", "Invert Mask=on"},
         2,
         "\"Invert Mask\" is set through zqf-host's --invert-mask, not --set"},
    };
    // The capital words in the rows stand for these files in the scratch folder; out.exr is the
    // output that must not appear.
    expectRefusals(scratch, cases,
                   {{"IN", "in.exr"}, {"OUT", "out.exr"}, {"MASK", "mask.png"}, {"RGB", "rgb.png"}},
                   "out.exr");
}

}  // namespace
}  // namespace tooltest
}  // namespace zqf
