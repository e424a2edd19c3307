// The Linux package as a user gets it: its files, and installed with dpkg into a scratch root
// (never the machine's own folders) what a user then runs: the OFX test host finds the bundle
// through the default folder alone and renders as the build tree's bundle does, and zqf-host
// finds the bundle and the modules where the package put them. Removed, it leaves nothing.
#include "OfxTestHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using namespace zqf::ofxhost;

// `status` is the exit code, or -1 if the command did not end by exiting, for instance when a
// signal killed it.
struct CommandResult {
    int status;
    std::string output;  // standard output and error together
};

// Runs the text through the shell and waits for it to end. A command that does not exist is no
// exception here: the shell reports 127 and its message lands in `output`. Arguments are not
// quoted, so callers build text the shell can read as it stands.
CommandResult runCommand(const std::string& command) {
    CommandResult result{-1, ""};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    // Closing waits for the process, so the pipe is read to its end first; a child with more to
    // write than the pipe holds would otherwise be cut off.
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A fresh folder with an empty dpkg database: dpkg --root installs into it as into a system,
// without maintainer scripts to run (the package has none) and without the dependencies, which
// are the machine's.
fs::path makeScratchRoot() {
    // `mkdtemp` replaces the six X's in place, which is why the pattern is a string that can be
    // changed and is afterwards the folder's name.
    std::string pattern = (fs::temp_directory_path() / "zqf-deb-root-XXXXXX").string();
    if (!mkdtemp(&pattern[0])) throw std::runtime_error("mkdtemp failed");
    const fs::path root = pattern;
    fs::create_directories(root / "var/lib/dpkg/info");
    fs::create_directories(root / "var/lib/dpkg/updates");
    // The unnamed stream creates an empty file and closes it at once: a database that lists no
    // packages.
    std::ofstream(root / "var/lib/dpkg/status");
    return root;
}

// The first flag lets an ordinary user install. The second is needed because the scratch database
// is empty, so every dependency looks missing.
std::string dpkg(const fs::path& root, const std::string& action) {
    return "dpkg --root=" + root.string() + " --force-not-root --force-depends " + action;
}

// Every path under root but dpkg's database and the folders that hold it.
std::set<std::string> filesOutsideDatabase(const fs::path& root) {
    // Paths are taken relative to the root: "var/lib/dpkg/status" is left out, while "usr/bin" or
    // "var/log" would be kept. Folders count too, so an empty one left behind is noticed.
    std::set<std::string> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string path = fs::relative(entry.path(), root).string();
        if (path != "var" && path != "var/lib" && path.rfind("var/lib/dpkg", 0) != 0)
            paths.insert(path);
    }
    return paths;
}

// A file that cannot be opened gives an empty string, so two missing files compare equal; whoever
// compares files has to check for that as well.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Installs the package once for all the tests that use it, as the installation is slow and they
// only read it. What they write goes into a "tmp" folder under the root.
class InstalledPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new fs::path(makeScratchRoot());
        const CommandResult installed = runCommand(dpkg(*root_, "-i " ZQF_DEB));
        ASSERT_EQ(installed.status, 0) << installed.output;
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
    }
    static const fs::path& root() { return *root_; }
    // Static because the suite's set-up and tear-down run without a test object. It is a pointer
    // so that the folder is made when the suite starts and not when the program loads.
    static fs::path* root_;
};

fs::path* InstalledPackage::root_ = nullptr;

// Mode, owner and path as dpkg-deb lists them: everything root's, binaries alone executable.
TEST(DebPackage, HoldsExactlyTheseFiles) {
    // The awk fields are mode, owner and path; size, date and time are dropped, as they may change
    // from build to build.
    const CommandResult listing =
        runCommand("dpkg-deb --contents " ZQF_DEB " | awk '{print $1, $2, $6}'");
    ASSERT_EQ(listing.status, 0) << listing.output;
    // Each prefix ends in "./", the way the archive writes its paths, so `dir` alone is the entry
    // for the root itself.
    const std::string dir = "drwxr-xr-x root/root ./";
    const std::string file = "-rw-r--r-- root/root ./";
    const std::string program = "-rwxr-xr-x root/root ./";
    const std::string bundle = "usr/OFX/Plugins/ZQF.ofx.bundle/";
    // The lists are compared as one text, so the order counts too: an added, missing or moved
    // entry, or a changed mode, fails the test.
    const std::vector<std::string> expected = {
        dir,
        dir + "usr/",
        dir + "usr/OFX/",
        dir + "usr/OFX/Plugins/",
        dir + bundle,
        dir + bundle + "Contents/",
        dir + bundle + "Contents/Linux-x86-64/",
        file + bundle + "Contents/Linux-x86-64/ZQF.ofx",
        dir + "usr/bin/",
        program + "usr/bin/zqf-host",
        dir + "usr/lib/",
        dir + "usr/lib/python3/",
        dir + "usr/lib/python3/dist-packages/",
        file + "usr/lib/python3/dist-packages/" ZQF_PYTHON_MODULE_NAME,
        dir + "usr/lib/zqf/",
        file + "usr/lib/zqf/zqf_clamp.so",
        file + "usr/lib/zqf/zqf_soft_clip.so",
        dir + "usr/share/",
        dir + "usr/share/doc/",
        dir + "usr/share/doc/zqf/",
        file + "usr/share/doc/zqf/README.md.gz",
        file + "usr/share/doc/zqf/changelog.gz",
        file + "usr/share/doc/zqf/copyright",
        dir + "usr/share/man/",
        dir + "usr/share/man/man1/",
        file + "usr/share/man/man1/zqf-host.1.gz",
    };
    std::string expectedText;
    for (const std::string& line : expected) expectedText += line + "\n";
    EXPECT_EQ(listing.output, expectedText);
}

TEST(DebPackage, DeclaresVersionAndTheLibrariesItLinks) {
    const CommandResult fields =
        runCommand("dpkg-deb --field " ZQF_DEB " Package Version Architecture Depends");
    ASSERT_EQ(fields.status, 0) << fields.output;
    // The three fields are matched as one block with their line ends, so a longer version that
    // merely begins with the expected one does not pass.
    EXPECT_NE(fields.output.find("Package: zqf\nVersion: " ZQF_VERSION "\nArchitecture: amd64\n"),
              std::string::npos)
        << fields.output;
    // Each text is the start of a dependency, without its full version number. Python has to
    // appear with both a lower and an upper bound.
    for (const char* library : {"libc6 (>=", "libopenimageio", "libboost-thread1.74.0",
                                "python3 (>= 3.", "python3 (<< 3.", "python3-numpy"})
        EXPECT_NE(fields.output.find(library), std::string::npos) << library << "\n"
                                                                  << fields.output;
}

TEST_F(InstalledPackage, TestHostFindsTheBundleInTheDefaultFolder) {
    // A value set on the machine would put other folders ahead of the default one. Once it is
    // unset, `getenv` gives null and only the default folder under the scratch root is searched.
    unsetenv("OFX_PLUGIN_PATH");
    EXPECT_EQ(findBundle("ZQF.ofx.bundle",
                         pluginSearchFolders(std::getenv("OFX_PLUGIN_PATH"), root().string())),
              (root() / "usr/OFX/Plugins/ZQF.ofx.bundle").string());
}

// The upper edges are exclusive: 64 by 4 pixels, which makes 1024 samples of RGBA.
const OfxRectI kBounds{0, 0, 64, 4};

// RGBA samples from -1 up, row by row.
std::vector<float> ramp() {
    // Values rise by 1/16 for each step in x, y or channel, from -1 to -1 + 69/16 = 3.3125, and
    // pass 0.5 where the steps add up to 24. So there are samples on both sides of the limit, and
    // sixteenths are exact in float.
    std::vector<float> samples;
    for (int y = 0; y < kBounds.y2; ++y)
        for (int x = 0; x < kBounds.x2; ++x)
            for (int c = 0; c < 4; ++c)
                samples.push_back(-1.0f + 0.0625f * static_cast<float>(x + c + y));
    return samples;
}

// The ramp through the clamp at RGB Max 0.5, measured as Luma, in float.
std::vector<float> renderClamp(const std::string& bundle) {
    // The host comes first because the binary is built on it, and so it is also destroyed last.
    // The checks are EXPECT and not ASSERT because ASSERT cannot be used in a function that
    // returns a value.
    TestHost host;
    Binary binary(host, bundle);
    Plugin& clamp = binary.plugin("com.quillonworks.ZQFClamp");
    EXPECT_EQ(clamp.load(), kOfxStatOK);
    EXPECT_EQ(clamp.describe(), kOfxStatOK);
    EXPECT_EQ(clamp.describeInContext(kOfxImageEffectContextFilter), kOfxStatOK);
    HostImage source({kOfxBitDepthFloat, kOfxImageComponentRGBA, kBounds});
    // Copied in the order `ramp` produces, row, column, then channel, so one running index is
    // enough.
    const std::vector<float> input = ramp();
    std::size_t i = 0;
    for (int y = 0; y < kBounds.y2; ++y)
        for (int x = 0; x < kBounds.x2; ++x)
            for (int c = 0; c < 4; ++c) source.samples<float>(x, y)[c] = input[i++];
    HostImage output({kOfxBitDepthFloat, kOfxImageComponentRGBA, kBounds});
    {
        // The block ends the instance as soon as the frame is rendered; the output image is
        // declared outside it and can still be read.
        Instance instance(clamp, kOfxImageEffectContextFilter, &source);
        EXPECT_EQ(instance.create(), kOfxStatOK);
        EXPECT_TRUE(instance.setValue("rgbMax", 0.5).ok());
        EXPECT_TRUE(instance.setValue("rgbMaxType", 1).ok());
        EXPECT_EQ(instance.getClipPreferences(), kOfxStatOK);
        RenderOptions options;
        options.window = kBounds;
        EXPECT_EQ(instance.renderFrame(options, output), kOfxStatOK);
    }
    // Read back in the same order as the input, so the result can be compared with `ramp` sample
    // by sample.
    std::vector<float> samples;
    for (int y = 0; y < kBounds.y2; ++y)
        for (int x = 0; x < kBounds.x2; ++x)
            for (int c = 0; c < 4; ++c) samples.push_back(output.samples<float>(x, y)[c]);
    return samples;
}

TEST_F(InstalledPackage, InstalledBundleRendersAsTheBuildTreesDoes) {
    unsetenv("OFX_PLUGIN_PATH");
    const std::string installed =
        findBundle("ZQF.ofx.bundle", pluginSearchFolders(nullptr, root().string()));
    ASSERT_FALSE(installed.empty());
    const std::vector<float> fromPackage = renderClamp(installed);
    const std::vector<float> fromBuild = renderClamp(ZQF_OFX_BUNDLE);
    // The sizes must agree first, as the comparison below reads the same number of bytes from
    // both.
    ASSERT_EQ(fromPackage.size(), fromBuild.size());
    // Compares bits and not values, so even a zero of the other sign would count as a difference.
    EXPECT_EQ(0,
              std::memcmp(fromPackage.data(), fromBuild.data(), fromBuild.size() * sizeof(float)));
    // Two bundles that both passed the input through would also agree, and this rules that out.
    EXPECT_NE(fromBuild, ramp()) << "the settings should change the ramp";
}

// zqf-host as installed, with no OFX_PLUGIN_PATH and no --bundle, in a scratch folder.
CommandResult runInstalledTool(const fs::path& root, const std::string& args) {
    // The caller has to create "tmp" first: if `cd` fails, the tool is not run. `env -u` takes the
    // variable away from this one command whatever the test's own environment holds.
    return runCommand("cd " + (root / "tmp").string() + " && env -u OFX_PLUGIN_PATH " +
                      (root / "usr/bin/zqf-host").string() + " " + args);
}

TEST_F(InstalledPackage, ZqfHostFindsTheInstalledBundle) {
    // Each test that needs the folder makes it, so that it can also run alone; an existing one is
    // no error.
    fs::create_directories(root() / "tmp");
    const CommandResult info = runInstalledTool(root(), "info --api ofx clamp");
    ASSERT_EQ(info.status, 0) << info.output;
    const fs::path binary = root() / "usr/OFX/Plugins/ZQF.ofx.bundle/Contents/Linux-x86-64/ZQF.ofx";
    // The text includes the label's padding and the line end, so the whole path has to match.
    EXPECT_NE(info.output.find("binary        " + binary.string() + "\n"), std::string::npos)
        << info.output;
}

// The curve command renders ramps through the effect and draws them: the same picture from the
// installed tool as from the build tree's, through either edition.
TEST_F(InstalledPackage, ZqfHostRendersThroughBothEditionsAsTheBuildTreesDoes) {
    fs::create_directories(root() / "tmp");
    for (const std::string api : {"ofx", "ae"}) {
        // The edition is part of the file name, so the second round does not overwrite or reread
        // the pictures of the first.
        const fs::path installed = root() / "tmp" / ("installed-" + api + ".png");
        const fs::path built = root() / "tmp" / ("built-" + api + ".png");
        const CommandResult run =
            runInstalledTool(root(), "curve --api " + api + " soft_clip " + installed.string());
        ASSERT_EQ(run.status, 0) << run.output;
        // The build tree's tool is told which OFX bundle to use, so that it does not take an
        // installed one; the other edition gets no such option.
        const std::string bundle = api == "ofx" ? " --bundle " ZQF_OFX_BUNDLE : "";
        const CommandResult reference =
            runCommand(std::string(ZQF_HOST_EXECUTABLE) + " curve --api " + api + " soft_clip " +
                       built.string() + bundle);
        ASSERT_EQ(reference.status, 0) << reference.output;
        // The files are compared byte for byte. The check after it is needed because two pictures
        // that were never written would read as equal empty strings.
        EXPECT_EQ(readBytes(installed), readBytes(built)) << api;
        EXPECT_FALSE(readBytes(built).empty());
    }
}

// Debian's python3 looks in the folder the package puts the module into, and the module found
// there renders as the build tree's does: the same digest of the same frame, from two processes.
TEST_F(InstalledPackage, PythonModuleRendersAsTheBuildTreesDoes) {
    // Asks only whether the interpreter searches that folder. The scratch root is not the real
    // one, so the render below has to be pointed at the module with PYTHONPATH.
    const CommandResult searched =
        runCommand(ZQF_PYTHON
                   " -c 'import sys; print(\"/usr/lib/python3/dist-packages\" in "
                   "sys.path)'");
    ASSERT_EQ(searched.status, 0) << searched.output;
    EXPECT_EQ(searched.output, "True\n");
    // The image holds 64 * 4 * 4 = 1024 values from -1 to 4, shaped as 4 rows of 64 RGBA pixels.
    // The script prints the module's path on the first line and the digest on the second.
    const std::string render =
        " -c 'import hashlib, numpy, zqf; "
        "image = numpy.linspace(-1, 4, 64 * 4 * 4, dtype=numpy.float32).reshape(4, 64, 4); "
        "out = zqf.soft_clip(image, mode=\"RGB\", knee_sharpness=0.25); "
        "print(zqf.__file__); print(hashlib.sha256(out.tobytes()).hexdigest())'";
    const fs::path installedDir = root() / "usr/lib/python3/dist-packages";
    // Without the bytecode setting Python could write cache files next to the modules it imports.
    const CommandResult installed = runCommand("env PYTHONPATH=" + installedDir.string() +
                                               " PYTHONDONTWRITEBYTECODE=1 " ZQF_PYTHON + render);
    ASSERT_EQ(installed.status, 0) << installed.output;
    const CommandResult built = runCommand(
        "env PYTHONPATH=" ZQF_PYTHON_DIR " PYTHONDONTWRITEBYTECODE=1 " ZQF_PYTHON + render);
    ASSERT_EQ(built.status, 0) << built.output;
    // The first line differs by design and shows that the installed module was the one loaded.
    // From the line end on both outputs hold just the digest, which must be equal.
    const std::size_t line = installed.output.find('\n');
    EXPECT_EQ(installed.output.substr(0, line), (installedDir / ZQF_PYTHON_MODULE_NAME).string());
    EXPECT_EQ(installed.output.substr(line), built.output.substr(built.output.find('\n')));
}

TEST_F(InstalledPackage, ManualPageIsTheHelpText) {
    // Unpacks the page and looks for one usage line from the help, not for the whole text.
    const CommandResult page =
        runCommand("zcat " + (root() / "usr/share/man/man1/zqf-host.1.gz").string());
    ASSERT_EQ(page.status, 0) << page.output;
    EXPECT_NE(page.output.find("render MODULE INPUT OUTPUT"), std::string::npos) << page.output;
}

// Uses a root of its own, because removing the package from the shared one would break the tests
// that still need it.
TEST(DebPackage, RemovedLeavesNothing) {
    const fs::path root = makeScratchRoot();
    const CommandResult installed = runCommand(dpkg(root, "-i " ZQF_DEB));
    ASSERT_EQ(installed.status, 0) << installed.output;
    // Shows that something was installed; otherwise an empty root after the purge would prove
    // nothing.
    EXPECT_TRUE(fs::exists(root / "usr/bin/zqf-host"));
    const CommandResult purged = runCommand(dpkg(root, "--purge zqf"));
    ASSERT_EQ(purged.status, 0) << purged.output;
    // Folders the package created, such as "usr", must be gone too.
    EXPECT_EQ(filesOutsideDatabase(root), std::set<std::string>{});
    fs::remove_all(root);
}

}  // namespace
