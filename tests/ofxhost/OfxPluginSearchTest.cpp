// The folders the test host searches for bundles and how it picks one, with the probe bundle
// the build lays out beside this test.
#include "OfxTestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using zqf::ofxhost::defaultPluginFolder;
using zqf::ofxhost::findBundle;
using zqf::ofxhost::pluginSearchFolders;

#ifdef _WIN32
const char kSep = ';';
#else
// Splits the folder list. Windows takes a semicolon, as a colon there already follows a drive
// letter.
const char kSep = ':';
#endif

// An unset variable reaches the host as a null pointer and an empty one as "", so `unset` keeps
// the two apart; both must give the default folder alone.
struct SearchCase {
    const char* name;
    std::string pluginPath;
    bool unset;
    std::vector<std::string> before;  // the folders ahead of the default one
};

class PluginSearchFolders : public ::testing::TestWithParam<SearchCase> {};

// For "One" off Windows this expects "/a", then "/scratch/usr/OFX/Plugins": the root goes before
// the default folder only, never before the listed ones.
TEST_P(PluginSearchFolders, PathFoldersInOrderThenTheDefaultUnderTheRoot) {
    const SearchCase& c = GetParam();
    std::vector<std::string> expected = c.before;
    expected.push_back("/scratch" + defaultPluginFolder());
    EXPECT_EQ(pluginSearchFolders(c.unset ? nullptr : c.pluginPath.c_str(), "/scratch"), expected);
}

// The last case reads "/a::/b c:" with a colon: the empty entries in the middle and at the end are
// dropped, and the space stays part of its folder's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PluginSearchFolders,
    ::testing::Values(SearchCase{"Unset", "", true, {}}, SearchCase{"Empty", "", false, {}},
                      SearchCase{"One", "/a", false, {"/a"}},
                      SearchCase{"SeveralWithEmptyEntries",
                                 std::string("/a") + kSep + kSep + "/b c" + kSep,
                                 false,
                                 {"/a", "/b c"}}),
    [](const ::testing::TestParamInfo<SearchCase>& test) { return test.param.name; });

TEST(PluginSearch, DefaultFolderIsThePlatformsOwn) {
#ifdef _WIN32
    // Only the last 12 characters, the length of "\OFX\Plugins", are compared, since what precedes
    // them depends on the machine.
    EXPECT_EQ(defaultPluginFolder().substr(defaultPluginFolder().size() - 12), "\\OFX\\Plugins");
#else
    EXPECT_EQ(defaultPluginFolder(), "/usr/OFX/Plugins");
    EXPECT_EQ(pluginSearchFolders(nullptr), std::vector<std::string>{"/usr/OFX/Plugins"});
#endif
}

// A same-named folder without this platform's binary is passed over for the next folder.
TEST(PluginSearch, FindsTheFirstBundleHoldingThisPlatformsBinary) {
    const std::filesystem::path probe(ZQF_PROBE_BUNDLE);
    const std::string name = probe.filename().string();
    const std::filesystem::path empty =
        std::filesystem::path(::testing::TempDir()) / "zqf_plugin_search_empty";
    std::filesystem::remove_all(empty);
    // The folder gets the right name and a Contents folder but no binary, so a search by name
    // alone would wrongly stop here.
    std::filesystem::create_directories(empty / name / "Contents");
    const std::string found = probe.parent_path().string();

    // The empty folder comes first, so the result shows that the search went on past it.
    EXPECT_EQ(findBundle(name, {empty.string(), found}), found + "/" + name);
    EXPECT_EQ(findBundle(name, {empty.string()}), "");
    EXPECT_EQ(findBundle("Missing.ofx.bundle", {found}), "");
    std::filesystem::remove_all(empty);
}

}  // namespace
