// Both modules' entry points behave identically: the same routing, the same global setup answer,
// the same guard that turns a thrown error into the command's result.
#include "EmulatedHost.h"
#include "ModuleFiles.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

using zqf::host::Host;
using zqf::host::Module;
using zqf::host::World;

// Each test runs once for each module path given at the end of the file, so a behaviour that only
// one module has would fail here.
class Dispatch : public ::testing::TestWithParam<std::string> {
protected:
    static const Module& module(const std::string& path) {
        // Modules are kept by path for the whole run, so all tests on one path share one instance.
        // Holding them through unique_ptr keeps returned references valid when the vector grows.
        static std::vector<std::unique_ptr<Module>> loaded;
        for (const auto& m : loaded)
            if (m->path() == path) return *m;
        loaded.emplace_back(new Module(path));
        return *loaded.back();
    }
    const Module& module() const { return module(GetParam()); }
};

TEST_P(Dispatch, UnknownSelectorsDoNothing) {
    Host host(module());
    // From 0 to 26 the list leaves out 0, 1, 4, 16, 23 and 24. A selector that a module starts to
    // handle must be taken out of it.
    const PF_Cmd selectors[] = {2,  3,    5,          6,  7,
                                8,  9,    10,         11, 12,
                                13, 14,   15,         17, 18,
                                19, 20,   21,         22, 25,
                                26, 1000, 0x7FFFFFFF, -1, static_cast<PF_Cmd>(0x80000000)};
    for (PF_Cmd cmd : selectors) {
        // A fill pattern rather than zeros, so that even a zero written to the output record
        // shows.
        std::memset(&host.outData(), 0xA5, sizeof(PF_OutData));
        const PF_InData inBefore = host.inData();
        EXPECT_EQ(host.send(cmd), PF_Err_NONE) << cmd;
        const std::vector<unsigned char> expected(sizeof(PF_OutData), 0xA5);
        EXPECT_EQ(std::memcmp(&host.outData(), expected.data(), sizeof(PF_OutData)), 0) << cmd;
        EXPECT_EQ(std::memcmp(&host.inData(), &inBefore, sizeof(PF_InData)), 0) << cmd;
    }
    EXPECT_TRUE(host.log().acquired.empty());
}

TEST_P(Dispatch, GlobalSetupAnswersTheVersionAndFlagsEveryTime) {
    Host host(module());
    for (int round = 0; round < 2; ++round) {
        // The record is cleared before each round, so the second setup has to write its answer
        // again rather than lean on the first.
        host.outData() = PF_OutData();
        ASSERT_EQ(host.globalSetup(), PF_Err_NONE);
        EXPECT_EQ(host.outData().my_version, 0x180001u);
        EXPECT_EQ(host.outData().out_flags, 0x3000000);
        EXPECT_EQ(host.outData().out_flags2, 0x1408);
    }
    // The property list repeats the version and both flag words that the code answers with, so a
    // change to one must be made in the other.
    const zqf::host::PropertyList& list = module().propertyList();
    EXPECT_EQ(list.version, host.outData().my_version);
    EXPECT_EQ(list.globalFlags, static_cast<std::uint32_t>(host.outData().out_flags));
    EXPECT_EQ(list.globalFlags2, static_cast<std::uint32_t>(host.outData().out_flags2));
}

TEST_P(Dispatch, AThrownErrorBecomesTheResult) {
    Host host(module());
    ASSERT_EQ(host.setUp(), PF_Err_NONE);
    // Armed only after setup, so the error arises in the render. It comes before any pixels or
    // parameters are checked out, which leaves nothing to give back.
    host.faults_.noBasicSuite = true;
    World in(4, 4, 8), out(4, 4, 8);
    EXPECT_EQ(host.smartRender(in, out, 8), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(host.log().pixelCheckouts, 0);
    EXPECT_TRUE(host.log().checkedOut.empty());
}

// A host that hands a smart command no extra gets an error, not a crash.
TEST_P(Dispatch, SmartCommandsWithoutTheirExtraAreRefused) {
    Host host(module());
    ASSERT_EQ(host.setUp(), PF_Err_NONE);
    EXPECT_EQ(host.send(PF_Cmd_SMART_PRE_RENDER, nullptr), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(host.send(PF_Cmd_SMART_RENDER, nullptr), PF_Err_BAD_CALLBACK_PARAM);
    // The refusal comes before any checkout.
    EXPECT_EQ(host.log().layerCheckouts, 0);
    EXPECT_EQ(host.log().pixelCheckouts, 0);
}

// A host may hand over worlds of any size its records hold, the most negative included: a frame
// without columns or rows, which renders nothing and leaves the output as it was.
TEST_P(Dispatch, WorldsOfTheMostNegativeSizeRenderNothing) {
    Host host(module());
    ASSERT_EQ(host.setUp(), PF_Err_NONE);
    // This value has no positive counterpart in its type, so negating it or subtracting from it
    // would overflow.
    const A_long lowest = std::numeric_limits<A_long>::min();
    for (int depth : {8, 16, 32}) {
        // Cases 0 and 1 spoil the input's width and height, 2 and 3 the output's.
        for (int which = 0; which < 4; ++which) {
            SCOPED_TRACE(::testing::Message() << depth << " bits, case " << which);
            World in(4, 3, depth), out(4, 3, depth);
            std::memset(in.bytes().data(), 0x3C, in.bytes().size());
            std::memset(out.bytes().data(), 0xA5, out.bytes().size());
            const std::vector<std::uint8_t> before = out.bytes();
            // Only the record handed to the module changes. The buffers keep their 4 by 3 pixels,
            // so the whole output can still be compared.
            PF_EffectWorld* world = which < 2 ? in.def() : out.def();
            (which % 2 == 0 ? world->width : world->height) = lowest;
            EXPECT_EQ(host.smartRender(in, out, depth), PF_Err_NONE);
            EXPECT_EQ(out.bytes(), before);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothModules, Dispatch,
                         ::testing::Values(zqf::test::moduleFile(ZQF_CLAMP_MODULE),
                                           zqf::test::moduleFile(ZQF_SOFT_CLIP_MODULE)),
                         [](const ::testing::TestParamInfo<std::string>& module) {
                             // googletest allows only letters, digits and underscores in a test's
                             // name, so the path itself can't serve.
                             return zqf::test::moduleName(module.param);
                         });

}  // namespace
