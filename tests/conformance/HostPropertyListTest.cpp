// The property lists the built modules carry, and the host's refusal of a module file whose list
// is missing or malformed.
#include "../unit/PropertyListTestLayout.h"
#include "HostError.h"
#include "Module.h"
#include "ModuleFiles.h"
#include "PropertyList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using zqf::host::HostError;
using zqf::host::Module;
using zqf::host::readPropertyListBytes;
using zqf::test::Bytes;

struct ModuleCase {
    std::string module;
    const char* bytesFile;  // the raw bytes the build made for the module
    // Built by the test layout code, so the module and the raw build file are both held to a third
    // source and not merely to each other.
    Bytes expected;
};

// Lists only the modules this build defines, so the result can be empty; a test that loops over it
// would then pass without checking anything unless it asserts otherwise.
std::vector<ModuleCase> builtModules() {
    std::vector<ModuleCase> modules;
#ifdef ZQF_CLAMP_MODULE
    modules.push_back(
        {zqf::test::moduleFile(ZQF_CLAMP_MODULE), ZQF_CLAMP_PIPL, zqf::test::clampPropertyList()});
#endif
#ifdef ZQF_SOFT_CLIP_MODULE
    modules.push_back({zqf::test::moduleFile(ZQF_SOFT_CLIP_MODULE), ZQF_SOFT_CLIP_PIPL,
                       zqf::test::softClipPropertyList()});
#endif
    return modules;
}

// A file that cannot be opened gives an empty result instead of an error, which then shows up as a
// mismatch with the expected list.
Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A fatal assertion leaves only this function; the caller carries on with whatever file is
    // there.
    ASSERT_TRUE(out.good()) << path;
}

TEST(HostPropertyList, EachModuleCarriesItsListByteForByte) {
    const std::vector<ModuleCase> modules = builtModules();
    // Without this, a build that defines neither module would pass the loop unchecked.
    ASSERT_FALSE(modules.empty());
    for (const ModuleCase& m : modules) {
        EXPECT_EQ(readPropertyListBytes(m.module), m.expected) << m.module;
        EXPECT_EQ(fileBytes(m.bytesFile), m.expected) << m.bytesFile;
    }
}

TEST(HostPropertyList, LoadsTheEntryPointTheListNames) {
    for (const ModuleCase& m : builtModules()) {
        const Module module(m.module);
        EXPECT_EQ(module.propertyList().entryPoint, "EntryPointFunc");
        EXPECT_EQ(module.propertyList().bytes, m.expected);
        EXPECT_NE(module.entryPoint(), nullptr);
        EXPECT_EQ(module.loadedPath(), "");
    }
}

// The message of the HostError that loading throws, or "" when the module loads.
std::string refusal(const std::string& path) {
    // Only HostError counts as a refusal. Any other exception passes through to the test framework
    // and fails the test.
    try {
        const Module module(path);
    } catch (const HostError& error) {
        return error.what();
    }
    return "";
}

// The same name gives the same path in each run that shares a temporary directory, so files left
// by an earlier run may still be there.
std::string scratch(const std::string& name) {
    return ::testing::TempDir() + "host_property_list_" + name;
}

TEST(HostPropertyList, RefusesAFileThatIsNoModule) {
    const std::string missing = scratch("missing.so");
    // Clears a leftover of that name so that opening must fail; the result is ignored because the
    // file is normally absent already.
    std::remove(missing.c_str());
    EXPECT_NE(refusal(missing).find("cannot open"), std::string::npos) << refusal(missing);

    const std::string text = scratch("text.so");
    writeFile(text, Bytes{'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'd', 'u', 'l', 'e'});
    const std::string message = refusal(text);
    // Position 0 means the message starts with the path. If the module loaded, the message would
    // be empty and this check would fail as well.
    EXPECT_EQ(message.find(text), 0u) << message;
#ifndef _WIN32
    EXPECT_NE(message.find("not an ELF file"), std::string::npos) << message;
#endif
}

#ifndef _WIN32
// A copy of the clamp module whose .pipl section objcopy has changed with `arguments`.
std::string alteredClamp(const std::string& name, const std::string& arguments) {
    const std::string copy = scratch(name);
    // objcopy writes its result to the copy, so the built module stays unchanged for the other
    // tests. The single quotes keep paths with spaces whole in the shell.
    const std::string command = "objcopy " + arguments + " '" +
                                zqf::test::moduleFile(ZQF_CLAMP_MODULE) + "' '" + copy + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return copy;
}

// A copy of the clamp module whose list is `list`, the same size as the real one.
std::string clampWithList(const std::string& name, const Bytes& list) {
    const std::string listFile = scratch(name + ".pipl");
    writeFile(listFile, list);
    return alteredClamp(name, "--update-section .pipl='" + listFile + "'");
}

// Overwrites bytes in place, so the list keeps its length. The offset plus the length of the
// replacement must stay within the list, as the copy does not check it.
Bytes clampListWith(std::size_t offset, const std::string& replacement) {
    Bytes list = zqf::test::clampPropertyList();
    std::copy(replacement.begin(), replacement.end(), list.begin() + static_cast<long>(offset));
    return list;
}

TEST(HostPropertyList, RefusesAModuleWithoutOrWithABadList) {
    const Bytes good = zqf::test::clampPropertyList();
    // Offsets into the clamp list: the count, the kind's value, the 8664 text.
    const std::size_t countAt = 6, kindAt = 10 + 16, entryAt = 10 + 16 + 4 + 16 + 12 + 16 + 16 + 16;
    // Stops the test if the layout has shifted, before a replacement lands on the wrong bytes. 14
    // is the length of the name, and EntryPointFunX below is just as long.
    ASSERT_EQ(std::string(good.begin() + entryAt, good.begin() + entryAt + 14), "EntryPointFunc");
    struct Case {
        const char* what;
        std::string path;
        const char* message;
    };
    // All four altered copies are made while this array is initialized, before the first is
    // loaded. Each spoils one thing and leaves the rest as built, so the expected message shows
    // which check refused it: the section lookup, the kind, the walk through the properties or the
    // search for the export.
    const Case cases[] = {
        {"section removed", alteredClamp("no_list.so", "--remove-section .pipl"),
         "no section .pipl"},
        {"wrong kind", clampWithList("wrong_kind.so", clampListWith(kindAt, "XKFe")),
         "not an effect"},
        {"lying count", clampWithList("lying_count.so", clampListWith(countAt, "\x0d")),
         "past the end"},
        {"absent entry point",
         clampWithList("absent_entry.so", clampListWith(entryAt, "EntryPointFunX")),
         "exports no EntryPointFunX"},
    };
    for (const Case& c : cases) {
        const std::string message = refusal(c.path);
        EXPECT_EQ(message.find(c.path), 0u) << c.what << ": " << message;
        // The specific text matters because a module refused for some other reason would also give
        // a message that starts with its path.
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
}
#endif

}  // namespace
