// Both modules' identity through the emulated host: the About text and the dependency report,
// their suite failures, and every suite given back.
#include "EmulatedHost.h"
#include "ModuleFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using zqf::host::Host;
using zqf::host::Module;

// The host logs suites as name/version, while unavailableSuite in the faults below takes the name
// alone.
const std::string kAnsi = "PF ANSI Suite/1";
const std::string kHandles = "PF Handle Suite/2";

struct Identity {
    std::string path;
    const char* about;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the path. Without it a
// failing case would show the raw bytes of the struct.
void PrintTo(const Identity& identity, std::ostream* os) { *os << identity.path; }

// The About text: name, a blank, v3.0, a carriage return and the description.
const Identity kIdentities[] = {
    {zqf::test::moduleFile(ZQF_CLAMP_MODULE), "ZQF Clamp v3.0\rClips out of range values."},
    {zqf::test::moduleFile(ZQF_SOFT_CLIP_MODULE),
     "ZQF Soft Clip v3.0\rClips out of range values with a smooth curve."},
};

// A handle the host never hands out, to show when dependencies_strH was not written.
PF_Handle untouched() {
    // The address of a static is the same on each call and is not null. Comparing with untouched()
    // therefore tells a field that was never written from one set to null.
    static void* block = nullptr;
    return &block;
}

class IdentityTest : public ::testing::TestWithParam<Identity> {
protected:
    // Each module is loaded once per path and then serves all the tests that ask for it. The
    // vector holds pointers, so references returned earlier stay valid when a second module is
    // added.
    const Module& module() {
        static std::vector<std::unique_ptr<Module>> modules;
        for (const std::unique_ptr<Module>& m : modules)
            if (m->path() == GetParam().path) return *m;
        modules.emplace_back(new Module(GetParam().path));
        return *modules.back();
    }

    // Every suite a command acquired was given back, each once.
    static void expectAllReleased(const Host& host) {
        // Copies are sorted because the order of release doesn't matter. Duplicates remain, so a
        // suite released twice makes the lists differ just as one never released does.
        std::vector<std::string> acquired = host.log().acquired;
        std::vector<std::string> released = host.log().released;
        std::sort(acquired.begin(), acquired.end());
        std::sort(released.begin(), released.end());
        EXPECT_EQ(acquired, released);
    }

    PF_ExtDependenciesExtra ask(Host& host, PF_DepCheckType checkType, PF_Err expected) {
        PF_ExtDependenciesExtra extra;
        extra.check_type = checkType;
        // Filled in before the command so that the caller can tell three outcomes apart: left
        // alone, set to null, or given a handle of the host.
        extra.dependencies_strH = untouched();
        EXPECT_EQ(host.externalDependencies(extra), expected) << "check type " << checkType;
        return extra;
    }
};

TEST_P(IdentityTest, AboutWritesNameVersionAndDescription) {
    Host host(module());
    // With the buffer full of 'x', the expected text and its terminator must both have been
    // written by the command.
    std::memset(host.outData().return_msg, 'x', sizeof host.outData().return_msg);
    ASSERT_EQ(host.about(), PF_Err_NONE);
    EXPECT_STREQ(host.outData().return_msg, GetParam().about);
    // Exactly one acquisition is allowed: About may not ask for the handle suite, even if it were
    // to give it back.
    EXPECT_EQ(host.log().acquired, std::vector<std::string>{kAnsi});
    expectAllReleased(host);
}

TEST_P(IdentityTest, AllDependenciesIsTheRequestedText) {
    Host host(module());
    const PF_ExtDependenciesExtra extra = ask(host, PF_DepCheckType_ALL_DEPENDENCIES, PF_Err_NONE);
    // Both checks are fatal because handleSize throws for a handle that the host does not know.
    ASSERT_NE(extra.dependencies_strH, untouched());
    ASSERT_NE(extra.dependencies_strH, nullptr);
    // The 27 characters and the terminator make 28.
    EXPECT_EQ(host.handleSize(extra.dependencies_strH), 28u);
    EXPECT_EQ(host.handleText(extra.dependencies_strH),
              std::string("All Dependencies requested.", 28));
    EXPECT_EQ(host.log().newHandles, 1);
    expectAllReleased(host);
}

TEST_P(IdentityTest, OtherCheckTypesGetTheEmptyText) {
    // A braced list in a range-for needs a single element type, so the enumerator is cast to match
    // the plain integers. 7 and -1 stand in for values that the module has no case for.
    for (PF_DepCheckType checkType : {PF_DepCheckType(PF_DepCheckType_NONE), 7, -1}) {
        Host host(module());
        const PF_ExtDependenciesExtra extra = ask(host, checkType, PF_Err_NONE);
        ASSERT_NE(extra.dependencies_strH, untouched());
        ASSERT_NE(extra.dependencies_strH, nullptr);
        EXPECT_EQ(host.handleSize(extra.dependencies_strH), 1u) << checkType;
        // The host doesn't clear new blocks, so this zero byte must have been written by the
        // module.
        EXPECT_EQ(host.handleText(extra.dependencies_strH), std::string(1, '\0')) << checkType;
        expectAllReleased(host);
    }
}

TEST_P(IdentityTest, MissingDependenciesAreNone) {
    Host host(module());
    const PF_ExtDependenciesExtra extra =
        ask(host, PF_DepCheckType_MISSING_DEPENDENCIES, PF_Err_NONE);
    // ask put a non-null value in the field, so null here means that the module wrote it and
    // didn't just leave the record alone.
    EXPECT_EQ(extra.dependencies_strH, nullptr);
    EXPECT_EQ(host.log().newHandles, 0);
    expectAllReleased(host);
}

TEST_P(IdentityTest, NullExtraAsksNothing) {
    Host host(module());
    // Sent directly because ask always supplies a record.
    EXPECT_EQ(host.send(PF_Cmd_GET_EXTERNAL_DEPENDENCIES, nullptr), PF_Err_NONE);
    EXPECT_EQ(host.log().newHandles, 0);
    // The null record must be noticed before the suites are acquired, not merely before the
    // allocation.
    EXPECT_TRUE(host.log().acquired.empty());
}

// A host fault, armed on a fresh host before the command.
struct Fault {
    const char* what;
    void (*arm)(zqf::host::Faults&);
};

// The lambdas capture nothing, which lets them convert to the plain function pointer in Fault.
const Fault kSuiteFaults[] = {
    {"no basic suite", [](zqf::host::Faults& f) { f.noBasicSuite = true; }},
    {"ANSI suite unavailable", [](zqf::host::Faults& f) { f.unavailableSuite = "PF ANSI Suite"; }},
    {"handle suite unavailable",
     [](zqf::host::Faults& f) { f.unavailableSuite = "PF Handle Suite"; }},
    {"suites acquired as null", [](zqf::host::Faults& f) { f.nullSuite = true; }},
};

TEST_P(IdentityTest, AboutWithoutItsSuiteFailsAndLeavesTheMessage) {
    for (const Fault& fault : kSuiteFaults) {
        Host host(module());
        fault.arm(host.faults_);
        std::memset(host.outData().return_msg, 'x', sizeof host.outData().return_msg);
        const std::vector<char> before(
            host.outData().return_msg,
            host.outData().return_msg + sizeof host.outData().return_msg);
        // Only the ANSI suite is asked for, so its loss alone ends About.
        const bool fails = std::string(fault.what) != "handle suite unavailable";
        EXPECT_EQ(host.about(), fails ? PF_Err_BAD_CALLBACK_PARAM : PF_Err_NONE) << fault.what;
        if (fails) {
            // The whole buffer is compared by size, since a message filled with 'x' has no
            // terminator for a string comparison to stop at.
            EXPECT_EQ(std::memcmp(before.data(), host.outData().return_msg, before.size()), 0)
                << fault.what;
        }
        // A suite that was refused or handed out as null is not logged as acquired, so the command
        // must release only what it really got.
        expectAllReleased(host);
    }
}

TEST_P(IdentityTest, DependenciesWithoutTheirSuitesFailWithoutAHandle) {
    for (const Fault& fault : kSuiteFaults) {
        for (PF_DepCheckType checkType : {PF_DepCheckType(PF_DepCheckType_NONE),
                                          PF_DepCheckType(PF_DepCheckType_ALL_DEPENDENCIES)}) {
            Host host(module());
            fault.arm(host.faults_);
            const PF_ExtDependenciesExtra extra = ask(host, checkType, PF_Err_BAD_CALLBACK_PARAM);
            // When a suite is missing the field stays as it was, whereas a failed allocation sets
            // it to null, as AHandleTheHostCannotAllocateIsOutOfMemory expects.
            EXPECT_EQ(extra.dependencies_strH, untouched()) << fault.what;
            // Both suites are acquired before the allocation, so nothing is left allocated.
            EXPECT_EQ(host.log().newHandles, 0) << fault.what;
            // With one suite refused, the other may already have been acquired, and the failing
            // command still has to give it back.
            expectAllReleased(host);
        }
    }
}

TEST_P(IdentityTest, NoBasicSuiteFailsEvenANullExtra) {
    Host host(module());
    host.faults_.noBasicSuite = true;
    // Together with NullExtraAsksNothing this fixes the order of the checks: first the basic
    // suite, then the null record, and only then the acquisitions.
    EXPECT_EQ(host.send(PF_Cmd_GET_EXTERNAL_DEPENDENCIES, nullptr), PF_Err_BAD_CALLBACK_PARAM);
}

TEST_P(IdentityTest, AHandleTheHostCannotAllocateIsOutOfMemory) {
    for (PF_DepCheckType checkType : {PF_DepCheckType(PF_DepCheckType_NONE),
                                      PF_DepCheckType(PF_DepCheckType_ALL_DEPENDENCIES)}) {
        Host host(module());
        host.faults_.newHandleFails = true;
        const PF_ExtDependenciesExtra extra = ask(host, checkType, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(extra.dependencies_strH, nullptr);
        // The refused attempt is counted, so 1 means that the module asked once and did not retry.
        EXPECT_EQ(host.log().newHandles, 1);
        expectAllReleased(host);
    }
}

// The names go by position and depend on the order of kIdentities. A third entry would also be
// called SoftClip, and GoogleTest requires unique names, so extend this function along with the
// list.
INSTANTIATE_TEST_SUITE_P(BothModules, IdentityTest, ::testing::ValuesIn(kIdentities),
                         [](const ::testing::TestParamInfo<Identity>& param) {
                             return param.index == 0 ? std::string("Clamp")
                                                     : std::string("SoftClip");
                         });

}  // namespace
