// Frames rendered as applications render them, each on a fresh instance after load and describe
// once more, four at a time on a host that keeps a pool of threads, for as many frames as
// ZQF_SOAK_FRAMES says (3000 by default): every frame written and equal to the same frame
// rendered alone. `./run soak FRAMES` runs it longer.
#include "FrameThreading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace zqf::ofxhost;

std::size_t soakFrames() {
    const char* frames = std::getenv("ZQF_SOAK_FRAMES");
    if (!frames || !*frames) return 3000;
    return static_cast<std::size_t>(std::strtoull(frames, nullptr, 10));
}

TEST(OfxSoak, ThousandsOfFramesFourAtATimeEqualEachFrameAlone) {
    TestHost host;
    host.setMultiThreadPool(host.cpuCount());
    zqf::test::FrameSet frames;
    {
        Binary binary(host, zqf::test::ofxBundle());
        ASSERT_EQ(zqf::test::describePlugins(binary), "");
        std::string failure;
        ASSERT_TRUE(frames.renderReferences(binary, &failure)) << failure;
        const std::size_t count = soakFrames();
        EXPECT_EQ(zqf::test::renderFrameThreaded(binary, frames, count, 4),
                  std::vector<std::string>{});
        std::size_t renders = 0;
        for (const ActionRecord& action : host.log().actions) {
            if (action.action == kOfxImageEffectActionRender && action.status == kOfxStatOK) {
                ++renders;
            }
        }
        EXPECT_EQ(renders, frames.size() + count);
    }
    EXPECT_EQ(host.log().violations, std::vector<std::string>{});
}

}  // namespace
