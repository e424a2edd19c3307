// ZQF.ofx driven in the patterns real applications use, on hosts with and without a multi-thread
// suite and with a persistent pool of threads behind it: frames rendered in parallel on fresh
// instances with load and describe repeated before each and no unload between; a scan that
// unloads before the plug-ins are loaded again and used; instances made, described and destroyed
// while other instances render. Every frame equals the same frame rendered alone.
#include "FrameThreading.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace zqf::ofxhost;
using zqf::test::FrameCase;
using zqf::test::FrameSet;

struct HostKind {
    const char* name;
    bool multiThreadSuite;
    unsigned poolThreads;  // 0: the suite starts threads for every call
};

const HostKind kHosts[] = {
    {"ThreadsPerCall", true, 0},
    {"PersistentPool", true, 2},
    {"NoMultiThreadSuite", false, 0},
};

class HostPatterns : public ::testing::TestWithParam<HostKind> {
protected:
    void SetUp() override {
        if (!GetParam().multiThreadSuite) host.faults.missingSuites.insert(kOfxMultiThreadSuite);
        host.setMultiThreadPool(GetParam().poolThreads);
        binary = std::make_unique<Binary>(host, zqf::test::ofxBundle());
        ASSERT_EQ(zqf::test::describePlugins(*binary), "");
        std::string failure;
        ASSERT_TRUE(frames.renderReferences(*binary, &failure)) << failure;
    }
    void TearDown() override {
        binary.reset();
        EXPECT_EQ(host.log().violations, std::vector<std::string>{});
    }

    TestHost host;
    std::unique_ptr<Binary> binary;
    FrameSet frames;
};

TEST_P(HostPatterns, FramesOnFreshInstancesInParallelEqualEachFrameAlone) {
    EXPECT_EQ(zqf::test::renderFrameThreaded(*binary, frames, 72, 4), std::vector<std::string>{});
}

TEST_P(HostPatterns, PluginsUnloadedAfterTheScanLoadAgainAndRender) {
    for (int i = 0; i < binary->pluginCount(); ++i) {
        EXPECT_EQ(binary->plugin(i).unload(), kOfxStatOK);
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::unique_ptr<HostImage> output = zqf::test::outputFor(*frames.frameCase(i).source);
        EXPECT_EQ(zqf::test::renderOnFreshInstance(*binary, frames.frameCase(i), *output), "");
        EXPECT_EQ(zqf::test::pixelDifference(*output, frames.reference(i)), "") << "case " << i;
    }
}

// Long-lived instances render every case again and again while two other threads load, describe,
// create, change, ask and destroy instances of both plug-ins.
TEST_P(HostPatterns, InstancesComeAndGoWhileOthersRender) {
    std::vector<std::unique_ptr<Instance>> instances;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameCase& frame = frames.frameCase(i);
        instances.push_back(std::make_unique<Instance>(binary->plugin(frame.edition->identifier),
                                                       kOfxImageEffectContextFilter,
                                                       const_cast<HostImage*>(frame.source)));
        if (frame.mask) instances.back()->connectClip("Mask", const_cast<HostImage*>(frame.mask));
        ASSERT_EQ(instances.back()->create(), kOfxStatOK);
        zqf::test::applySettings(*instances.back(), frame.settings);
    }
    std::atomic<bool> rendering{true};
    std::atomic<int> churned{0};
    const auto churn = [&](std::size_t first) {
        for (std::size_t k = first; rendering; k += 2) {
            const FrameCase& frame = frames.frameCase(k % frames.size());
            Plugin& plugin = binary->plugin(frame.edition->identifier);
            EXPECT_EQ(plugin.load(), kOfxStatOK);
            EXPECT_EQ(plugin.describeAgain(kOfxImageEffectContextFilter), kOfxStatOK);
            Instance instance(plugin, kOfxImageEffectContextFilter,
                              const_cast<HostImage*>(frame.source));
            if (frame.mask) instance.connectClip("Mask", const_cast<HostImage*>(frame.mask));
            EXPECT_EQ(instance.create(), kOfxStatOK);
            zqf::test::applySettings(instance, frame.settings);
            EXPECT_EQ(instance.getClipPreferences(), kOfxStatOK);
            ++churned;
        }
    };
    std::thread first(churn, 0), second(churn, 1);
    std::vector<std::string> failures;
    for (int round = 0; round < 4; ++round) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const std::unique_ptr<HostImage> output =
                zqf::test::outputFor(*frames.frameCase(i).source);
            RenderOptions options;
            options.window = frames.reference(i).bounds();
            EXPECT_EQ(instances[i]->renderFrame(options, *output), kOfxStatOK);
            const std::string difference = zqf::test::pixelDifference(*output, frames.reference(i));
            if (!difference.empty())
                failures.push_back("case " + std::to_string(i) + ": " + difference);
        }
    }
    rendering = false;
    first.join();
    second.join();
    EXPECT_GT(churned, 0);
    EXPECT_EQ(failures, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Ofx, HostPatterns, ::testing::ValuesIn(kHosts),
                         [](const ::testing::TestParamInfo<HostKind>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace
