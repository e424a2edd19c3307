// What a file or a format cannot keep: refused with status 2 before anything is written, or
// written with one warning line on standard error that says what is lost.
#include "TestImages.h"
#include "ToolProcess.h"

#include <OpenImageIO/filesystem.h>
#include <gtest/gtest.h>

#include <regex>

namespace zqf {
namespace tooltest {
namespace {

// With both clamps off, any clipping a test sees comes from the depth or the file format, not from
// the effect. The second setting has spaces around its name and value and says off where the first
// says no, so these runs also need the tool to trim both sides of the = and to accept either word.
const std::vector<std::string> kBothClampsOff = {"--set", "Enable Color Clamp=no", "--set",
                                                 " Enable Alpha Clamp = off "};

// GoogleTest builds a new fixture for each test, so each starts with an empty scratch folder and
// writes its own inputs before calling a helper. The helpers compare standard error as exact text,
// so a change of wording in the tool has to be made here too.
class RenderLossTest : public ::testing::Test {
protected:
    // Both names are relative to the scratch folder and the module is fixed to clamp. A test that
    // needs another module, or a path outside these rules, calls runTool itself.
    ToolRun render(const std::string& in, const std::string& out,
                   const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {"render", "clamp", scratch_.path(in), scratch_.path(out)};
        args.insert(args.end(), extra.begin(), extra.end());
        return runTool(args, scratch_);
    }

    // Refused: status 2, the message, and nothing new in the folder.
    void expectRefused(const std::string& in, const std::string& out, const std::string& message,
                       const std::vector<std::string>& extra = {}) {
        // Taken after the test has written its inputs and before the run, so the comparison below
        // catches a partly written temporary file as well as the output itself.
        const std::vector<std::string> before = scratch_.names();
        const ToolRun run = render(in, out, extra);
        EXPECT_EQ(run.status, 2) << in << "\n" << run.err;
        // Equality rather than a search: a second message or a stray warning beside the refusal
        // fails the test.
        EXPECT_EQ(run.err, "zqf-host: " + message + "\n");
        EXPECT_EQ(scratch_.names(), before) << in;
    }

    // Written, with exactly these warnings before the line that says so.
    void expectWarned(const ToolRun& run, const std::string& out,
                      const std::vector<std::string>& warnings) {
        // A warning does not change the status: the file was written, so the run counts as a
        // success.
        EXPECT_EQ(run.status, 0) << run.err;
        std::string expected;
        for (const std::string& warning : warnings)
            expected += "zqf-host: warning: " + scratch_.path(out) + ": " + warning + "\n";
        // Cuts the text off where the report of the written file begins. Under --quiet there is no
        // such report, find gives npos and the whole text is compared. With an empty list of
        // warnings, nothing may come before the report.
        EXPECT_EQ(run.err.substr(0, run.err.find("wrote ")), expected);
        EXPECT_TRUE(scratch_.exists(out));
    }

    ScratchDir scratch_;
};

// Two complete layers and no plain R, G or B. Samples 0 to 2 of a pixel belong to diffuse and 3 to
// 5 to specular, and the output's header must show the same order.
const std::vector<std::string> kLayerNames = {"diffuse.R",  "diffuse.G",  "diffuse.B",
                                              "specular.R", "specular.G", "specular.B"};

TEST_F(RenderLossTest, AMultiPartFileIsRefused) {
    // Two pixels of three channels, hence six samples. Small whole numbers are exact in half
    // floats.
    const TestImage part{2, 1, 3, OIIO::TypeDesc::HALF, {1, 2, 3, 4, 5, 6}};
    writeMultiPartExr(scratch_.path("parts.exr"), {part, part, part});
    expectRefused("parts.exr", "out.exr",
                  scratch_.path("parts.exr") +
                      " holds 3 subimages (parts); zqf-host renders files of one image only, and "
                      "would lose the others");
}

TEST_F(RenderLossTest, ALayerOnlyFileNeedsALayerAndOthersPassThrough) {
    // The 0 after the samples is the tile size, given only because the channel names come after it
    // in the aggregate.
    const TestImage layered{
        1, 1, 6, OIIO::TypeDesc::FLOAT, {4.0, 3.0, 0.5, 8.0, 0.5, 0.25}, 0, kLayerNames};
    writeTestImage(scratch_.path("layers.exr"), layered);
    // Without --layer the refusal lists the layers to choose from; with a name that is not there,
    // as in the next call, it quotes that name and lists them again.
    expectRefused("layers.exr", "out.exr",
                  scratch_.path("layers.exr") +
                      " has no plain R, G and B channels; choose one of its layers (diffuse, "
                      "specular) with --layer NAME");
    expectRefused("layers.exr", "out.exr",
                  scratch_.path("layers.exr") +
                      " has no layer \"beauty\" with beauty.R, beauty.G and beauty.B; its layers: "
                      "diffuse, specular",
                  {"--layer", "beauty"});
    // "RGB" with maximum 1 limits each channel of the chosen layer; the other layer is as it was.
    const ToolRun run = render("layers.exr", "out.exr",
                               {"--layer", "specular", "--set", "RGB Max Type=RGB", "--quiet"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const TestImage out = readTestImage(scratch_.path("out.exr"));
    EXPECT_EQ(readTestSpec(scratch_.path("out.exr")).channelnames, kLayerNames);
    // Specular goes in as 8.0, 0.5, 0.25 and comes out as 1.0, 0.5, 0.25. Diffuse keeps its 4.0
    // and 3.0, which are also above the maximum, so a clamp applied to all six channels would show
    // here.
    EXPECT_EQ(out.samples, (std::vector<double>{4.0, 3.0, 0.5, 1.0, 0.5, 0.25}));
}

TEST_F(RenderLossTest, ALuminanceChromaFileIsRefused) {
    writeTestImage(scratch_.path("yc.exr"),
                   {1, 1, 3, OIIO::TypeDesc::HALF, {0.5, 0.1, -0.1}, 0, {"BY", "RY", "Y"}});
    expectRefused("yc.exr", "out.exr",
                  scratch_.path("yc.exr") +
                      " is a luminance/chroma file (Y, RY, BY), not RGB; the effects would take "
                      "its chroma for colours. Convert it to RGB first");
}

TEST_F(RenderLossTest, AlphaDroppedByAFormatWithoutAlphaIsWarned) {
    writeTestImage(scratch_.path("in.png"), {1, 1, 4, OIIO::TypeDesc::UINT8, {255, 0, 0, 128}});
    const ToolRun run = render("in.png", "out.jpg", kBothClampsOff);
    expectWarned(run, "out.jpg", {"the jpeg format holds no alpha: channel A is dropped"});
    // Only the channel count is checked, since JPEG is lossy and the colours need not come back
    // exactly.
    EXPECT_EQ(readTestImage(scratch_.path("out.jpg")).channels, 3);
}

TEST_F(RenderLossTest, ValuesOutsideZeroToOneClippedAreWarned) {
    writeTestImage(scratch_.path("hdr.exr"),
                   {2, 1, 4, OIIO::TypeDesc::FLOAT, {4.0, 0.5, -0.5, 1.0, 0.25, 0.25, 0.25, 1.0}});
    // The same picture with 4.0 and -0.5 replaced by the bounds 1.0 and 0.0. Values on a bound are
    // not counted as clipped.
    writeTestImage(scratch_.path("sdr.exr"),
                   {2, 1, 4, OIIO::TypeDesc::FLOAT, {1.0, 0.5, 0.0, 1.0, 0.25, 0.25, 0.25, 1.0}});
    // By the output's integers: 4.0 and -0.5.
    expectWarned(render("hdr.exr", "out.png", kBothClampsOff), "out.png",
                 {"2 samples outside 0 to 1 clipped by the output's uint16 samples"});
    // 0.5 * 65535 is 32767.5 and rounds to 32768; 0.25 * 65535 is 16383.75 and rounds to 16384.
    // The two clipped samples land on 65535 and 0.
    EXPECT_EQ(readTestImage(scratch_.path("out.png")).samples,
              (std::vector<double>{65535, 32768, 0, 65535, 16384, 16384, 16384, 65535}));
    // By an 8-bit world on the way in, into a float file that could have held them.
    expectWarned(render("hdr.exr", "eight.exr", {"--depth", "8", "--set", "Enable Color Clamp=0"}),
                 "eight.exr", {"2 samples outside 0 to 1 clipped by the 8-bit world"});
    // Nothing to clip, nothing said but the written line.
    const ToolRun quiet = render("sdr.exr", "sdr.png", kBothClampsOff);
    expectWarned(quiet, "sdr.png", {});
}

TEST_F(RenderLossTest, CompressionIsKeptWithinAFormatAndCanBeChosen) {
    TestImage image{8, 8, 3, OIIO::TypeDesc::HALF, std::vector<double>(192, 0.5)};
    // A name and a level in one string. Reading the file back gives them as two attributes, which
    // is why the cases below list them apart.
    image.compression = "dwab:300";
    writeTestImage(scratch_.path("dwab.exr"), image);
    const struct {
        const char* out;
        std::vector<std::string> extra;
        const char* compression;
        float dwaLevel;  // 0: none written
    } cases[] = {
        {"same.exr", {}, "dwab", 300.0f},
        {"zip.exr", {"--compression", "zip"}, "zip", 0.0f},
        {"dwaa.exr", {"--compression", "dwaa:100"}, "dwaa", 100.0f},
        // Another format starts from its own default.
        {"other.tif", {}, "zip", 0.0f},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(render("dwab.exr", c.out, c.extra).status, 0) << c.out;
        const OIIO::ImageSpec spec = readTestSpec(scratch_.path(c.out));
        EXPECT_EQ(std::string(spec.get_string_attribute("compression")), c.compression) << c.out;
        // The default of 0 stands for a missing attribute, so the zip cases also prove that the
        // input's level of 300 is not carried over to a compression without one.
        EXPECT_EQ(spec.get_float_attribute("openexr:dwaCompressionLevel", 0.0f), c.dwaLevel)
            << c.out;
    }
}

TEST_F(RenderLossTest, FoldersAndUnknownModulesAreNamed) {
    writeTestImage(scratch_.path("in.png"), {1, 1, 3, OIIO::TypeDesc::UINT8, {1, 2, 3}});
    // A folder with an image extension, so the name alone cannot give it away. It serves as input
    // in the first case and as output in the second.
    OIIO::Filesystem::create_directory(scratch_.path("folder.png"));
    const std::vector<std::string> before = scratch_.names();
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"render", "clamp", scratch_.path("folder.png"), scratch_.path("out.png")},
         "cannot read " + scratch_.path("folder.png") + ": is a folder"},
        {{"render", "clamp", scratch_.path("in.png"), scratch_.path("folder.png")},
         "cannot write " + scratch_.path("folder.png") + ": is a folder"},
        {{"render", "clmap", scratch_.path("in.png"), scratch_.path("out.png")},
         "cannot load module clmap: no such file; MODULE is clamp or soft_clip or a module "
         "file's path"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.args, scratch_);
        // Status 1, unlike the 2 that expectRefused asks for, but the folder must be unchanged all
        // the same.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "zqf-host: " + c.message + "\n");
        EXPECT_EQ(scratch_.names(), before);
    }
}

// A name whose pattern character is escaped is written as the name says, without --frames.
TEST_F(RenderLossTest, AnEscapedPatternCharacterIsLiteral) {
    writeTestImage(scratch_.path("in.png"), {1, 1, 3, OIIO::TypeDesc::UINT8, {1, 2, 3}});
    // The tool receives g.\#.png, the second backslash being C++ escaping. Without the backslash
    // the same name is refused as a frame pattern.
    const ToolRun run =
        runTool({"render", "clamp", scratch_.path("in.png"), scratch_.path("g.\\#.png"), "--quiet"},
                scratch_);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(scratch_.exists("g.#.png"));
}

TEST_F(RenderLossTest, AWrittenFileIsReportedUnlessQuiet) {
    writeTestImage(scratch_.path("in.png"), {1, 1, 3, OIIO::TypeDesc::UINT8, {1, 2, 3}});
    const ToolRun run = render("in.png", "out.png");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string size = std::to_string(OIIO::Filesystem::file_size(scratch_.path("out.png")));
    // The whole text has to match, so this is the only line said. The size is measured from the
    // file, and just the seconds are left open.
    EXPECT_TRUE(std::regex_match(run.err, std::regex("wrote " + scratch_.path("out.png") + " \\(" +
                                                     size + " B, [0-9]+\\.[0-9] s\\)\n")))
        << run.err;
    const ToolRun quiet = render("in.png", "quiet.png", {"--quiet"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out + quiet.err, "");
    EXPECT_TRUE(scratch_.exists("quiet.png"));
}

TEST(VersionTest, TheToolsAndBothModulesVersionsArePrinted) {
    ScratchDir scratch;
    const ToolRun run = runTool({"--version"}, scratch);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The folder of each module depends on where it was built, so any text without a line break is
    // taken there; the names and versions are literal.
    EXPECT_TRUE(std::regex_search(
        run.out,
        std::regex(
            "^zqf-host 1\\.0\\.0\n"
            "clamp: ZQF Clamp 3\\.0\\.0 develop build 1 \\(0x180001\\), [^\n]+/zqf_clamp\\.so\n"
            "soft_clip: ZQF Soft Clip 3\\.0\\.0 develop build 1 \\(0x180001\\), "
            "[^\n]+/zqf_soft_clip\\.so\n$")))
        << run.out;
}

}  // namespace
}  // namespace tooltest
}  // namespace zqf
