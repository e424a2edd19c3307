/*
 * Runs the tool's info command on the two effect modules and compares what it prints with the
 * values the modules are expected to declare. The JSON form goes through infoJson and parseJson
 * and is read member by member; the text form is searched for fragments. A module that is not
 * there must give an error message and no output.
 */
#include "MiniJson.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>

namespace zqf {
namespace tooltest {
namespace {

// Uses EXPECT, since googletest's ASSERT macros cannot return from a function with a result. After
// a failed run the output still goes to parseJson, which throws if it is empty. Anything on stderr
// counts as a failure too, even with status 0.
JsonValue infoJson(const std::string& module) {
    ScratchDir scratch;
    const ToolRun run = runTool({"info", module, "--json"}, scratch);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return parseJson(run.out);
}

TEST(InfoCommandTest, JsonOfTheClampModuleReadsBack) {
    const JsonValue info = infoJson("clamp");
    // Looking up a member that is missing throws, so a renamed key fails the test instead of
    // reading as an empty default.
    const JsonValue& pipl = info["pipl"];
    EXPECT_EQ(pipl["kind"].text, "eFKT");
    EXPECT_EQ(pipl["name"].text, "ZQF Clamp");
    EXPECT_EQ(pipl["category"].text, "Quillonworks");
    EXPECT_EQ(pipl["match_name"].text, "ZQF Clamp");
    EXPECT_EQ(pipl["entry_point"].text, "EntryPointFunc");
    // The JSON number is decimal (0x180001 is 1572865) and is held exactly by a double. The same
    // version and flags are expected again under global_setup below, so the two declarations must
    // change together.
    EXPECT_EQ(pipl["version"].number, 0x180001);
    EXPECT_EQ(pipl["global_flags"].number, 0x3000000);
    EXPECT_EQ(pipl["global_flags2"].number, 0x1408);
    EXPECT_EQ(pipl["size"].number, 290);
    EXPECT_EQ(info["global_setup"]["my_version"].number, 0x180001);
    EXPECT_EQ(info["global_setup"]["out_flags"].number, 0x3000000);
    EXPECT_EQ(info["global_setup"]["out_flags2"].number, 0x1408);
    EXPECT_EQ(info["about"].text, "ZQF Clamp v3.0\rClips out of range values.");

    const JsonValue& params = info["params"];
    // Stops here on a wrong count, because the lines below index fixed positions. The input layer
    // is item 0, so the effect's own parameters start at 1.
    ASSERT_EQ(params.items.size(), 12u);
    const char* types[] = {"layer",        "group_start",  "checkbox",     "popup",
                           "float_slider", "float_slider", "group_end",    "group_start",
                           "checkbox",     "float_slider", "float_slider", "group_end"};
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(params[i]["index"].number, double(i));
        EXPECT_EQ(params[i]["type"].text, types[i]) << i;
    }
    EXPECT_EQ(params[6]["name"].text, "");
    EXPECT_EQ(params[2]["name"].text, "Enable Color Clamp");
    EXPECT_TRUE(params[2]["default"].boolean);
    // The kind is checked first because JsonValue's boolean starts as false: a default of another
    // kind would pass the next line as well.
    EXPECT_EQ(params[8]["default"].kind, JsonValue::kBool);
    EXPECT_FALSE(params[8]["default"].boolean);
    const JsonValue& popup = params[3];
    EXPECT_EQ(popup["name"].text, "RGB Max Type");
    ASSERT_EQ(popup["choices"].items.size(), 4u);
    EXPECT_EQ(popup["choices"][0].text, "Lightness");
    EXPECT_EQ(popup["choices"][3].text, "Value");
    // A popup's default counts from 1, so 4 is choices[3], "Value".
    EXPECT_EQ(popup["default"].number, 4);
    const JsonValue& rgbMax = params[5];
    EXPECT_EQ(rgbMax["name"].text, "RGB Max");
    EXPECT_EQ(rgbMax["default"].number, 1);
    // JSON has no infinite numbers, so an open limit is written as a string and read from text,
    // not number.
    EXPECT_EQ(rgbMax["valid_min"].text, "-inf");
    EXPECT_EQ(rgbMax["valid_max"].text, "inf");
    EXPECT_EQ(rgbMax["slider_min"].number, 0);
    EXPECT_EQ(rgbMax["slider_max"].number, 1);
    EXPECT_EQ(rgbMax["precision"].number, 2);
}

TEST(InfoCommandTest, JsonOfTheSoftClipModuleReadsBack) {
    const JsonValue info = infoJson("soft_clip");
    EXPECT_EQ(info["pipl"]["name"].text, "ZQF Soft Clip");
    EXPECT_EQ(info["pipl"]["size"].number, 298);
    EXPECT_EQ(info["about"].text,
              "ZQF Soft Clip v3.0\rClips out of range values with a smooth curve.");
    const JsonValue& params = info["params"];
    ASSERT_EQ(params.items.size(), 4u);
    EXPECT_EQ(params[0]["type"].text, "layer");
    const JsonValue& knee = params[3];
    EXPECT_EQ(knee["name"].text, "Knee Sharpness");
    EXPECT_EQ(knee["default"].number, 0.5);
    EXPECT_EQ(knee["valid_min"].number, 0);
    EXPECT_EQ(knee["valid_max"].number, 1);
    // The value has no upper limit though its slider ends at 2; the two ranges are separate.
    EXPECT_EQ(params[2]["valid_max"].text, "inf");
    EXPECT_EQ(params[2]["slider_max"].number, 2);
}

TEST(InfoCommandTest, TextListsEveryParameterWithItsDefault) {
    ScratchDir scratch;
    const ToolRun run = runTool({"info", "soft_clip"}, scratch);
    EXPECT_EQ(run.status, 0) << run.err;
    // Fragments are searched for one by one, so their order and the lines between them are not
    // checked. Here the version is in hex, and the carriage return in the about text has become a
    // new, indented line.
    for (const char* line :
         {"ZQF Soft Clip\n", "  category      Quillonworks\n", "  version       0x180001\n",
          "  ZQF Soft Clip v3.0\n  Clips out of range values with a smooth curve.\n",
          "   1  popup         \"Mode\"  default 4 (Value)",
          "   3  float_slider  \"Knee Sharpness\"  default 0.5  valid 0 to 1  slider 0 to 1"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nin:\n" << run.out;
}

TEST(InfoCommandTest, AModuleThatCannotBeLoadedFailsNamingIt) {
    ScratchDir scratch;
    // The scratch folder is new, so no such file can be in it.
    const ToolRun run = runTool({"info", scratch.path("missing.so")}, scratch);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot load module " + scratch.path("missing.so")), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace tooltest
}  // namespace zqf
