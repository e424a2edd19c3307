/*
 * Runs the tool with arguments it must turn down and checks that each run fails cleanly. Two
 * tables of bad command lines, one for parameter settings and one for everything else, go row by
 * row through a single check, which fills in the scratch paths, runs the tool as a process and
 * looks at its status, its messages and the folder. The input written beforehand is a valid
 * picture, so a refusal comes from the arguments. The rows of a test share one folder, so a file
 * left by one row makes the later rows fail as well. A last test without that fixture covers the
 * opposite case, help that must succeed on standard output.
 */
#include "TestImages.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>

namespace zqf {
namespace tooltest {
namespace {

// One row of a table. The message is looked for anywhere in standard error, so a row may give the
// full sentence or, where another row has already pinned the wording, a fragment of it.
struct RefusalCase {
    std::vector<std::string> args;  // "IN" and "OUT" stand for the scratch files
    const char* message;            // part of what is said on standard error
};

// Every refusal ends with status 2, says why on standard error and leaves no output behind.
class RenderRefusalTest : public ::testing::Test {
protected:
    // Runs before each test, not before each row. This must remain the only file in the folder,
    // because the check counts names.
    void SetUp() override {
        TestImage image{2, 1, 3, OIIO::TypeDesc::UINT8, {255, 200, 100, 0, 10, 20}};
        writeTestImage(scratch_.path("in.png"), image);
    }

    void expectRefused(const RefusalCase& c) {
        std::vector<std::string> args;
        // Only an argument that is exactly IN or OUT is replaced. Names such as in.#.png or
        // out.unknownformat go to the tool as they are, so the expected messages can quote them
        // without a folder.
        for (const std::string& arg : c.args)
            args.push_back(arg == "IN"    ? scratch_.path("in.png")
                           : arg == "OUT" ? scratch_.path("out.png")
                                          : arg);
        const ToolRun run = runTool(args, scratch_);
        // All rows report from the same lines of this method, so the arguments are added to each
        // failure to tell which row it was. EXPECT rather than ASSERT lets the remaining checks
        // and rows run.
        const std::string line = ::testing::PrintToString(c.args);
        EXPECT_EQ(run.status, 2) << line << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << line << "\nsaid: " << run.err;
        EXPECT_EQ(run.out, "") << line;
        EXPECT_FALSE(scratch_.exists("out.png")) << line;
        // The one name is in.png. This catches a leftover under any other name, which the check
        // for out.png alone would miss.
        EXPECT_EQ(scratch_.names().size(), 1u) << line;
    }

    ScratchDir scratch_;
};

TEST_F(RenderRefusalTest, ParameterSettingsThatAreNotValid) {
    // Some rows pin more than the refusal. The value " x " is quoted back as "x", so values are
    // trimmed before they are judged, and " = 1" has a blank name and fails like "=1". The name
    // maximum is answered as "Maximum", so case is ignored and the module's own spelling is used.
    // 1e999 is beyond a double and is refused like inf. Floats just above 1 are about 0.00000012
    // apart, so 1.00000001 would become exactly 1 as a float and pass.
    const RefusalCase cases[] = {
        {{"render", "clamp", "IN", "OUT", "--set", "Bogus=1"},
         "no parameter \"Bogus\"; the settable parameters are \"Enable Color Clamp\", \"RGB Max "
         "Type\", \"RGB Min\", \"RGB Max\", \"Enable Alpha Clamp\", \"Alpha Min\", \"Alpha Max\""},
        {{"render", "clamp", "IN", "OUT", "--set", "color clamp=1"},
         "\"color clamp\" is a group_start, not a settable parameter"},
        {{"render", "clamp", "IN", "OUT", "--set", "RGB Max=abc"},
         "\"RGB Max\" must be any finite number, not \"abc\""},
        {{"render", "clamp", "IN", "OUT", "--set", "RGB Max= x "},
         "\"RGB Max\" must be any finite number, not \"x\""},
        {{"render", "clamp", "IN", "OUT", "--set", " = 1"}, "--set needs NAME=VALUE"},
        {{"render", "clamp", "IN", "OUT", "--set", "RGB Max="}, "must be any finite number"},
        {{"render", "clamp", "IN", "OUT", "--set", "RGB Max=inf"}, "must be any finite number"},
        {{"render", "clamp", "IN", "OUT", "--set", "RGB Max=nan"}, "must be any finite number"},
        {{"render", "clamp", "IN", "OUT", "--set", "RGB Max=1e999"}, "must be any finite number"},
        {{"render", "soft_clip", "IN", "OUT", "--set", "Knee Sharpness=1.5"},
         "\"Knee Sharpness\" must be a number from 0 to 1, not \"1.5\""},
        // Checked in double: as a float this would round onto the bound.
        {{"render", "soft_clip", "IN", "OUT", "--set", "Knee Sharpness=1.00000001"},
         "must be a number from 0 to 1"},
        {{"render", "soft_clip", "IN", "OUT", "--set", "maximum=-0.001"},
         "\"Maximum\" must be a finite number of at least 0"},
        {{"render", "soft_clip", "IN", "OUT", "--set", "Mode=5"},
         "\"Mode\" must be one of Lightness, Luma, RGB, Value (or 1 to 4), not \"5\""},
        {{"render", "soft_clip", "IN", "OUT", "--set", "Mode=0"}, "(or 1 to 4)"},
        {{"render", "soft_clip", "IN", "OUT", "--set", "Mode=Hue"}, "not \"Hue\""},
        {{"render", "clamp", "IN", "OUT", "--set", "Enable Color Clamp=maybe"},
         "\"Enable Color Clamp\" must be on/off, true/false, yes/no or 1/0, not \"maybe\""},
        {{"render", "clamp", "IN", "OUT", "--set", "RGB Max"}, "--set needs NAME=VALUE"},
        {{"render", "clamp", "IN", "OUT", "--set", "=1"}, "--set needs NAME=VALUE"},
        // The last setting is as checked as the first.
        {{"render", "clamp", "IN", "OUT", "--set", "RGB Max=2", "--set", "Alpha Max=x"},
         "\"Alpha Max\" must be any finite number"},
    };
    for (const RefusalCase& c : cases) expectRefused(c);
}

TEST_F(RenderRefusalTest, CommandLinesThatAreNotValid) {
    // The inputs named in.#.png are never written, yet these rows expect status 2 and a message
    // about the arguments, so the checks must come before any input is opened. With a lone # frame
    // 1 becomes 0001, hence out.0001.unknownformat. 1e39 is finite as a double but above the
    // largest float, about 3.4e38, and is refused like inf. A sweep's values are checked one by
    // one: of 0.5,2 only "2" is named. An empty command line gets the usage text, but as an error.
    const RefusalCase cases[] = {
        {{"render", "clamp", "IN", "OUT", "--depth", "12"}, "--depth must be 8, 16 or 32"},
        {{"render", "clamp", "IN", "OUT", "--depth"}, "--depth needs a value"},
        {{"render", "clamp", "IN", "OUT", "--frames", "1-3"},
         "--frames needs a frame pattern (#, @ or %04d) in both INPUT and OUTPUT"},
        {{"render", "clamp", "in.#.png", "OUT", "--frames", "1-3"},
         "--frames needs a frame pattern"},
        {{"render", "clamp", "in.#.png", "out.#.png", "--frames", "3-1"},
         "--frames must be FRAME or FIRST-LAST with FIRST not above LAST"},
        {{"render", "clamp", "in.#.png", "out.#.@.png", "--frames", "1"},
         "OUTPUT \"out.#.@.png\" holds more than one frame pattern"},
        // Without --frames a pattern character would become part of the written name.
        {{"render", "clamp", "IN", "g.#.png"},
         "OUTPUT \"g.#.png\" holds a frame pattern: give --frames to render a sequence, or "
         "write \\#, \\@ or \\% for a character meant literally"},
        {{"render", "clamp", "in.@@.png", "OUT"}, "INPUT \"in.@@.png\" holds a frame pattern"},
        {{"render", "clamp", "IN", "g.%04d.png"}, "holds a frame pattern"},
        {{"render", "clamp", "IN", "OUT", "--continue"}, "--continue is for sequences"},
        // No writer for the extension: refused before anything is rendered.
        {{"render", "clamp", "IN", "out.unknownformat"},
         "no image format is known for the extension of out.unknownformat"},
        {{"render", "clamp", "in.#.png", "out.#.unknownformat", "--frames", "1-2"},
         "no image format is known for the extension of out.0001.unknownformat"},
        {{"render", "clamp", "IN", "OUT", "--compression", ":9"}, "--compression must be NAME"},
        {{"render", "clamp", "IN", "OUT", "--compression", "zip:best"}, "--compression must be"},
        {{"render", "clamp", "IN", "OUT", "--layer", ""}, "--layer needs a layer's name"},
        {{"render", "clamp", "in.#.png", "out.#.png", "--frames", "x"}, "--frames must be"},
        {{"render", "clamp", "IN", "OUT", "--bogus"}, "render: unknown option --bogus"},
        {{"render", "clamp", "IN"}, "render takes three arguments, MODULE INPUT OUTPUT"},
        {{"render", "clamp", "IN", "OUT", "extra"}, "render takes three arguments"},
        {{"paint", "clamp"}, "unknown command \"paint\""},
        {{}, "usage: zqf-host COMMAND"},
        {{"info"}, "info takes one argument, MODULE"},
        {{"curve", "soft_clip", "OUT", "--range", "0"}, "--range must be a finite number above 0"},
        {{"curve", "soft_clip", "OUT", "--range", "inf"}, "--range must be"},
        {{"curve", "soft_clip", "OUT", "--range", "1e39"}, "--range must be"},
        {{"curve", "soft_clip", "OUT", "--sweep", "Knee Sharpness=0.5,,1"}, "no empty value"},
        {{"curve", "soft_clip", "OUT", "--sweep", "Knee Sharpness=0.5,2"},
         "\"Knee Sharpness\" must be a number from 0 to 1, not \"2\""},
        {{"curve", "soft_clip", "OUT", "--sweep", "Mode=RGB", "--sweep", "Mode=Luma"},
         "curve takes one --sweep"},
        {{"curve", "soft_clip", "OUT", "--sweep", "Colour=1"}, "no parameter \"Colour\""},
    };
    for (const RefusalCase& c : cases) expectRefused(c);
}

// Needs no picture, so it uses a bare scratch folder, which runTool requires for capturing the
// output.
TEST(HelpTest, HelpIsPrintedOnStandardOutput) {
    ScratchDir scratch;
    // Each row is a separate run, also where the arguments repeat, and looks for one fragment.
    // Line breaks and indents inside a fragment count, so wrapping the help text differently
    // breaks the row about # even if the words stay the same.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--help"}, "commands:\n  info MODULE [--json]"},
        {{"info", "--help"}, "usage: zqf-host info MODULE [--json]"},
        {{"render", "clamp", "--help"}, "--frames F-L"},
        {{"render", "--help"},
         "# alone is four digits, ## or more one digit\n                      per #"},
        {{"render", "--help"},
         "soft_clip at its defaults also lowers values in range: 8-bit white 255 comes out 194."},
        {{"render", "--help"},
         "\"Luma\" weighs R, G, B as 0.2126, 0.7152, 0.0722 in clamp, 0.299, 0.587, 0.114 in "
         "soft_clip."},
        {{"render", "--help"}, "\"Knee Sharpness\" 0 makes every positive colour 0."},
        {{"--help"}, "zqf-host --version"},
        {{"curve", "--help"}, "--sweep NAME=V,..."},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.args, scratch);
        // Asking for help wins over missing arguments: render clamp --help succeeds, although
        // render with too few arguments is otherwise refused with status 2.
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
}  // namespace tooltest
}  // namespace zqf
