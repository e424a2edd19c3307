// zqf-host through the OFX edition (--api ofx): the same files rendered through the AE module and
// through the OFX plug-in are the same files, 16-bit files keep all their levels, the plug-in's
// descriptor reads back as JSON, and what cannot be loaded is named.
#include "MiniJson.h"
#include "OfxSession.h"
#include "TestImages.h"
#include "ToolError.h"
#include "ToolProcess.h"
#include "ToolRefusals.h"

#include <gtest/gtest.h>

#include <OpenImageIO/filesystem.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <regex>

namespace zqf {
namespace tooltest {
namespace {

struct FileKind {
    const char* name;  // the file's name, its extension choosing the format
    OIIO::TypeDesc type;
    int channels;
};

const FileKind kFileKinds[] = {
    {"rgb8.png", OIIO::TypeDesc::UINT8, 3},
    {"rgba8.tif", OIIO::TypeDesc::UINT8, 4},
    {"rgb32.exr", OIIO::TypeDesc::FLOAT, 3},
    {"rgba32.exr", OIIO::TypeDesc::FLOAT, 4},
};

// 8-bit channels run through every level; float ones hold the values kernels get wrong first:
// NaN, infinities, negatives, denormals and values far above white, among random ones.
TestImage testImage(const FileKind& kind) {
    const int width = 64;
    const int height = 8;
    TestImage image{width, height, kind.channels, kind.type, {}};
    std::mt19937 random(22);
    const double inf = std::numeric_limits<double>::infinity();
    const double special[] = {0.0,   -0.0,   1.0,   0.5,
                              1e-40, -1e-40, -0.25, 6.5,
                              1e30,  -inf,   inf,   std::numeric_limits<double>::quiet_NaN()};
    std::uniform_real_distribution<double> value(-0.5, 4.5);
    std::uniform_int_distribution<std::size_t> pick(0, 3 * (sizeof special / sizeof *special));
    for (int i = 0; i < width * height * kind.channels; ++i) {
        if (kind.type == OIIO::TypeDesc::UINT8) {
            image.samples.push_back((i * 37 + i / 256) % 256);
        } else {
            const std::size_t k = pick(random);
            image.samples.push_back(k < sizeof special / sizeof *special
                                        ? special[k]
                                        : static_cast<double>(static_cast<float>(value(random))));
        }
    }
    return image;
}

struct SettingsCase {
    const char* module;
    std::vector<std::string> sets;  // --set arguments
};

const SettingsCase kSettings[] = {
    {"clamp", {}},
    {"clamp",
     {"RGB Max Type=Luma", "RGB Min=0.1", "RGB Max=0.8", "Enable Alpha Clamp=on", "Alpha Min=0.2",
      "Alpha Max=0.7"}},
    {"clamp", {"rgb max type=3", "RGB Max=2"}},
    {"soft_clip", {}},
    {"soft_clip", {"Mode=RGB", "Maximum=2", "Knee Sharpness=0.25"}},
    {"soft_clip", {"Mode=Lightness", "Knee Sharpness=1"}},
};

class OfxEditionTest : public ::testing::Test {
protected:
    ToolRun render(const std::string& api, const std::string& module, const std::string& in,
                   const std::string& out, const std::vector<std::string>& sets = {}) {
        std::vector<std::string> args = {
            "render", "--api", api, module, scratch_.path(in), scratch_.path(out), "--quiet"};
        for (const std::string& set : sets) args.insert(args.end(), {"--set", set});
        return runTool(args, scratch_);
    }

    ScratchDir scratch_;
};

// Bit for bit, float samples by their bits (NaNs included), integers by value, with the channels
// and type the AE edition wrote. The RGBA OpenEXR is premultiplied, so its random alphas
// (negative, 0, NaN, infinite, denormal) go through both editions' division; the TIFF says its
// alpha is straight.
TEST_F(OfxEditionTest, FilesRenderedThroughBothEditionsAreEqual) {
    for (const FileKind& kind : kFileKinds) {
        writeTestImage(scratch_.path(kind.name), testImage(kind));
        for (const SettingsCase& c : kSettings) {
            const std::string what =
                std::string(kind.name) + " " + c.module + " " + ::testing::PrintToString(c.sets);
            const std::string ae = std::string("ae.") + kind.name;
            const std::string ofx = std::string("ofx.") + kind.name;
            const ToolRun aeRun = render("ae", c.module, kind.name, ae, c.sets);
            const ToolRun ofxRun = render("ofx", c.module, kind.name, ofx, c.sets);
            ASSERT_EQ(aeRun.status, 0) << what << "\n" << aeRun.err;
            ASSERT_EQ(ofxRun.status, 0) << what << "\n" << ofxRun.err;
            EXPECT_EQ(ofxRun.err, aeRun.err) << what;
            const TestImage aeImage = readTestImage(scratch_.path(ae));
            const TestImage ofxImage = readTestImage(scratch_.path(ofx));
            EXPECT_EQ(ofxImage.type, aeImage.type) << what;
            EXPECT_EQ(ofxImage.channels, kind.channels) << what;
            if (kind.type == OIIO::TypeDesc::FLOAT) {
                EXPECT_EQ(floatBits(scratch_.path(ofx)), floatBits(scratch_.path(ae))) << what;
            } else {
                EXPECT_EQ(ofxImage.samples, aeImage.samples) << what;
            }
        }
    }
}

// OFX 16-bit images run from 0 to 65535, so with both clamps off every level of a 16-bit file
// comes back, where the AE module's 16-bit world holds 32769 of them.
TEST_F(OfxEditionTest, SixteenBitFilesKeepEveryLevel) {
    TestImage image{256, 256, 4, OIIO::TypeDesc::UINT16, {}};
    for (long i = 0; i < 65536; ++i)
        image.samples.insert(image.samples.end(), {double(i), double(65535 - i),
                                                   double(i * 7 % 65536), double(i * 13 % 65536)});
    writeTestImage(scratch_.path("in.tif"), image);
    const ToolRun run = render("ofx", "clamp", "in.tif", "out.tif",
                               {"Enable Color Clamp=off", "Enable Alpha Clamp=off"});
    ASSERT_EQ(run.status, 0) << run.err;
    const TestImage out = readTestImage(scratch_.path("out.tif"));
    EXPECT_EQ(out.type, OIIO::TypeDesc::UINT16);
    EXPECT_EQ(out.samples, image.samples);
}

// A 16-bit channel c enters as c times the single-precision reciprocal of 65535 and leaves as the
// result times 65535 plus 0.5, limited to 0..65535, its fraction cut off: the AE module's float
// result for the same fraction, rounded so.
TEST_F(OfxEditionTest, SixteenBitResultsAreTheFloatResultsAtFullRange) {
    const std::vector<double> levels = {0, 1, 255, 32768, 40000, 50000, 60000, 65534, 65535};
    TestImage shorts{static_cast<int>(levels.size()), 1, 3, OIIO::TypeDesc::UINT16, {}};
    TestImage floats{static_cast<int>(levels.size()), 1, 3, OIIO::TypeDesc::FLOAT, {}};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double other = levels[levels.size() - 1 - i];
        shorts.samples.insert(shorts.samples.end(), {levels[i], other, 30000});
        for (double c : {levels[i], other, 30000.0})
            floats.samples.push_back(static_cast<float>(c) * (1.0f / 65535.0f));
    }
    writeTestImage(scratch_.path("in.png"), shorts);
    writeTestImage(scratch_.path("in.exr"), floats);
    const std::vector<std::string> sets = {"Mode=Luma", "Maximum=0.7"};
    ASSERT_EQ(render("ofx", "soft_clip", "in.png", "out.png", sets).status, 0);
    ASSERT_EQ(render("ae", "soft_clip", "in.exr", "out.exr", sets).status, 0);
    std::vector<double> expected;
    for (double result : readTestImage(scratch_.path("out.exr")).samples) {
        const float v = static_cast<float>(result) * 65535.0f + 0.5f;
        expected.push_back(!(v > 0.0f) ? 0.0 : v >= 65535.0f ? 65535.0 : std::floor(v));
    }
    EXPECT_EQ(readTestImage(scratch_.path("out.png")).samples, expected);
}

// The curve is drawn from the plug-in's outputs as it is from the module's: the same picture.
TEST_F(OfxEditionTest, CurvesThroughBothEditionsAreTheSamePicture) {
    for (const char* api : {"ae", "ofx"}) {
        const ToolRun run =
            runTool({"curve", "--api", api, "clamp", scratch_.path(std::string(api) + ".png"),
                     "--sweep", "RGB Max Type=Lightness,Luma,RGB,Value"},
                    scratch_);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    EXPECT_EQ(readTestImage(scratch_.path("ofx.png")).samples,
              readTestImage(scratch_.path("ae.png")).samples);
}

JsonValue infoJson(const std::vector<std::string>& args) {
    ScratchDir scratch;
    const ToolRun run = runTool(args, scratch);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return parseJson(run.out);
}

TEST(OfxInfoTest, JsonOfTheClampPluginReadsBack) {
    const JsonValue info = infoJson({"info", "--api", "ofx", "clamp", "--json"});
    const JsonValue& plugin = info["plugin"];
    EXPECT_EQ(plugin["identifier"].text, "com.quillonworks.ZQFClamp");
    EXPECT_EQ(plugin["label"].text, "ZQF Clamp");
    EXPECT_EQ(plugin["grouping"].text, "Quillonworks");
    ASSERT_EQ(plugin["version"].items.size(), 2u);
    EXPECT_EQ(plugin["version"][0].number, 3);
    EXPECT_EQ(plugin["version"][1].number, 0);
    EXPECT_EQ(plugin["contexts"].items.size(), 2u);
    EXPECT_EQ(plugin["pixel_depths"].items.size(), 3u);
    EXPECT_EQ(plugin["render_thread_safety"].text, "OfxImageEffectRenderFullySafe");
    EXPECT_TRUE(plugin["supports_tiles"].boolean);
    EXPECT_FALSE(plugin["host_frame_threading"].boolean);
    EXPECT_EQ(info["description"].text, "ZQF Clamp v3.0\nClips out of range values.");
    const JsonValue& clips = info["clips"]["OfxImageEffectContextFilter"];
    ASSERT_EQ(clips.items.size(), 3u);
    EXPECT_EQ(clips[0]["name"].text, "Source");
    EXPECT_EQ(clips[1]["name"].text, "Output");
    EXPECT_EQ(clips[0]["components"][0].text, "OfxImageComponentRGBA");
    const JsonValue& mask = clips[2];
    EXPECT_EQ(mask["name"].text, "Mask");
    ASSERT_EQ(mask["components"].items.size(), 2u);
    EXPECT_EQ(mask["components"][0].text, "OfxImageComponentAlpha");
    EXPECT_TRUE(mask["optional"].boolean);
    EXPECT_TRUE(mask["is_mask"].boolean);
    EXPECT_FALSE(clips[0]["optional"].boolean);

    const JsonValue& params = info["params"];
    ASSERT_EQ(params.items.size(), 12u);
    EXPECT_EQ(params[0]["set_with"].kind, JsonValue::kNull);
    EXPECT_EQ(params[0]["type"].text, "OfxParamTypeGroup");
    EXPECT_EQ(params[0]["label"].text, "Color Clamp");
    EXPECT_TRUE(params[0]["open"].boolean);
    const JsonValue& popup = params[2];
    EXPECT_EQ(popup["label"].text, "RGB Max Type");
    EXPECT_EQ(popup["parent"].text, params[0]["name"].text);
    EXPECT_EQ(popup["choices"].items.size(), 4u);
    EXPECT_EQ(popup["default"].number, 3);
    EXPECT_EQ(popup["default_choice"].text, "Value");
    const JsonValue& rgbMax = params[4];
    EXPECT_EQ(rgbMax["label"].text, "RGB Max");
    EXPECT_EQ(rgbMax["default"].number, 1);
    EXPECT_EQ(rgbMax["min"].number, -std::numeric_limits<double>::max());
    EXPECT_EQ(rgbMax["display_max"].number, 1);
    EXPECT_EQ(params[6]["label"].text, "Enable Alpha Clamp");
    EXPECT_FALSE(params[6]["default"].boolean);
    EXPECT_EQ(params[6]["set_with"].text, "--set");
    const JsonValue& sourceAlpha = params[9];
    EXPECT_EQ(sourceAlpha["label"].text, "Source Alpha");
    EXPECT_EQ(sourceAlpha["default_choice"].text, "From Host");
    EXPECT_EQ(sourceAlpha["set_with"].text, "--alpha");
    EXPECT_EQ(params[11]["label"].text, "Mix");
    EXPECT_EQ(params[11]["default"].number, 1);
    EXPECT_EQ(params[11]["set_with"].text, "--mix");
}

struct AlphaParam {
    const char* label;
    const char* type;
    const char* setWith;
};

// The alpha parameters every plug-in adds after the effect's own, each driven by its option.
const AlphaParam kAlphaParams[] = {{"Source Alpha", "OfxParamTypeChoice", "--alpha"},
                                   {"Invert Mask", "OfxParamTypeBoolean", "--invert-mask"},
                                   {"Mix", "OfxParamTypeDouble", "--mix"}};

// Every parameter the AE module registers with a value is the plug-in's, in the same order, with
// the same default (a choice counted from 0 in OFX, from 1 in the module) and range, and set with
// --set; the alpha parameters follow them.
TEST(OfxInfoTest, TheParametersAreTheModulesForBothEffects) {
    for (const char* module : {"clamp", "soft_clip"}) {
        const JsonValue ae = infoJson({"info", module, "--json"});
        const JsonValue ofx = infoJson({"info", "--api", "ofx", module, "--json"});
        std::vector<const JsonValue*> aeParams;
        for (const JsonValue& param : ae["params"].items)
            if (param["type"].text != "layer" && param["type"].text != "group_end")
                aeParams.push_back(&param);
        const std::size_t alphaParams = sizeof kAlphaParams / sizeof kAlphaParams[0];
        ASSERT_EQ(ofx["params"].items.size(), aeParams.size() + alphaParams) << module;
        for (std::size_t i = 0; i < alphaParams; ++i) {
            const JsonValue& o = ofx["params"][aeParams.size() + i];
            EXPECT_EQ(o["label"].text, kAlphaParams[i].label) << module;
            EXPECT_EQ(o["type"].text, kAlphaParams[i].type) << module;
            EXPECT_EQ(o["set_with"].text, kAlphaParams[i].setWith) << module;
        }
        for (std::size_t i = 0; i < aeParams.size(); ++i) {
            const JsonValue& a = *aeParams[i];
            const JsonValue& o = ofx["params"][i];
            EXPECT_EQ(o["label"].text, a["name"].text) << module << " " << i;
            if (a["type"].text != "group_start") {
                EXPECT_EQ(o["set_with"].text, "--set") << a["name"].text;
            }
            if (a["type"].text == "popup") {
                EXPECT_EQ(o["default"].number + 1, a["default"].number) << a["name"].text;
            } else if (a["type"].text == "checkbox") {
                EXPECT_EQ(o["default"].boolean, a["default"].boolean) << a["name"].text;
            } else if (a["type"].text == "float_slider") {
                EXPECT_EQ(o["default"].number, a["default"].number) << a["name"].text;
                EXPECT_EQ(o["display_min"].number, a["slider_min"].number) << a["name"].text;
                EXPECT_EQ(o["display_max"].number, a["slider_max"].number) << a["name"].text;
                // The module's open side is an infinite float, the plug-in's the largest double.
                if (a["valid_max"].kind == JsonValue::kNumber)
                    EXPECT_EQ(o["max"].number, a["valid_max"].number) << a["name"].text;
                else
                    EXPECT_EQ(o["max"].number, std::numeric_limits<double>::max());
            }
        }
    }
}

TEST(OfxInfoTest, TextListsEveryParameterWithItsDefault) {
    ScratchDir scratch;
    const ToolRun run = runTool({"info", "--api", "ofx", "soft_clip"}, scratch);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* line :
         {"ZQF Soft Clip\n", "  identifier    com.quillonworks.ZQFSoftClip\n",
          "  version       3.0 (label \"3.0\")\n",
          "  ZQF Soft Clip v3.0\n  Clips out of range values with a smooth curve.\n",
          "   0  choice    \"Mode\" mode  default 4 (Value)  choices 1 Lightness, 2 Luma",
          "   2  double    \"Knee Sharpness\" kneeSharpness  default 0.5  valid 0 to 1",
          "   3  choice    \"Source Alpha\" sourceAlpha  default 1 (From Host)  choices 1 From "
          "Host, 2 Premultiplied, 3 Straight  set with --alpha\n",
          "  set with --mix\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nin:\n" << run.out;
}

// What cannot be loaded fails (1), a plug-in the bundle does not hold is refused (2), and nothing
// is written either way.
TEST(OfxRefusalTest, BundlesAndPluginsThatAreNotThereAreNamed) {
    ScratchDir scratch;
    writeTestImage(scratch.path("in.png"), {1, 1, 3, OIIO::TypeDesc::UINT8, {1, 2, 3}});
    OIIO::Filesystem::create_directory(scratch.path("Empty.ofx.bundle"));
    const std::vector<RefusalCase> cases = {
        {{"render", "--api", "ofx", "clmap", "IN", "OUT"},
         2,
         "no plug-in \"clmap\" in [^ ]+/ZQF\\.ofx\\.bundle; MODULE is clamp or soft_clip or a "
         "plug-in's identifier: com\\.quillonworks\\.ZQFClamp, com\\.quillonworks\\.ZQFSoftClip"},
        {{"render", "--api", "ofx", "clamp", "IN", "OUT", "--bundle", "SCRATCH/No.ofx.bundle"},
         1,
         "cannot load OFX bundle: SCRATCH/No\\.ofx\\.bundle: no such folder; the bundle is "
         "ZQF\\.ofx\\.bundle in dist/ofx beside zqf-host's folder, or --bundle PATH"},
        {{"info", "--api", "ofx", "clamp", "--bundle", "SCRATCH/Empty.ofx.bundle"},
         1,
         "cannot load OFX bundle: SCRATCH/Empty\\.ofx\\.bundle holds no binary "
         "Contents/Linux-x86-64/Empty\\.ofx"},
        {{"info", "--api", "ofx", "clamp", "--bundle", "SCRATCH/"},
         1,
         "cannot load OFX bundle: SCRATCH/ is not a bundle folder \\(NAME\\.ofx\\.bundle\\)"},
        {{"render", "clamp", "IN", "OUT", "--bundle", "SCRATCH/Empty.ofx.bundle"},
         2,
         "--bundle is for --api ofx; the AE edition's MODULE is a module file"},
        {{"info", "clamp", "--api", "OFX"}, 2, "--api must be ae or ofx, not \"OFX\""},
        {{"curve", "clamp", "OUT", "--api"}, 2, "curve: --api needs a value"},
    };
    expectRefusals(scratch, cases, {{"IN", "in.png"}, {"OUT", "out.png"}}, "out.png");
}

// The same command line is refused the same way by both editions.
TEST(OfxRefusalTest, SettingsAreCheckedAsForTheModule) {
    ScratchDir scratch;
    writeTestImage(scratch.path("in.png"), {1, 1, 3, OIIO::TypeDesc::UINT8, {1, 2, 3}});
    const std::vector<std::vector<std::string>> cases = {
        {"clamp", "--set", "Bogus=1"},
        {"clamp", "--set", "RGB Max=inf"},
        {"clamp", "--set", "Enable Color Clamp=maybe"},
        {"clamp", "--set", "RGB Max Type=0"},
        {"soft_clip", "--set", "Knee Sharpness=1.00000001"},
        {"soft_clip", "--set", "maximum=-0.001"},
        {"soft_clip", "--set", "Mode=Hue"},
    };
    for (const std::vector<std::string>& c : cases) {
        ToolRun runs[2];
        for (int i = 0; i < 2; ++i) {
            std::vector<std::string> args = {"render",
                                             "--api",
                                             i ? "ofx" : "ae",
                                             c[0],
                                             scratch.path("in.png"),
                                             scratch.path("out.png")};
            args.insert(args.end(), c.begin() + 1, c.end());
            runs[i] = runTool(args, scratch);
        }
        const std::string line = ::testing::PrintToString(c);
        EXPECT_EQ(runs[1].status, 2) << line << "\n" << runs[1].err;
        EXPECT_EQ(runs[1].err, runs[0].err) << line;
        EXPECT_FALSE(scratch.exists("out.png")) << line;
    }
}

// A render the plug-in fails is reported with its OFX status and the message it posted: here a
// Source of half floats, a depth it does not declare.
TEST(OfxSessionTest, RenderFailuresNameTheStatusAndThePluginsMessage) {
    tool::OfxSession session("clamp", "");
    ofxhost::HostImage source({kOfxBitDepthHalf, kOfxImageComponentRGBA, {0, 0, 2, 2}});
    ofxhost::HostImage output({kOfxBitDepthHalf, kOfxImageComponentRGBA, {0, 0, 2, 2}});
    try {
        session.render(source, output, "in.exr");
        FAIL() << "no Failure";
    } catch (const tool::Failure& failure) {
        const std::string what = failure.what();
        EXPECT_EQ(what.rfind("render of in.exr failed with OFX status 1 (kOfxStatFailed): ", 0), 0u)
            << what;
        EXPECT_NE(what.find(kOfxBitDepthHalf), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace tooltest
}  // namespace zqf
