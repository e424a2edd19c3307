// The memory a render holds: the input and the output world (or image, through the OFX edition)
// and what the file library needs, never further copies of the frame. Measured as the growth of the
// peak resident memory from a one-pixel frame to a large one, in units of the large frame's size.
#include "TestImages.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>

namespace zqf {
namespace tooltest {
namespace {

TEST(MemoryTest, ARenderHoldsLittleMoreThanItsTwoWorlds) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // A sanitizer's shadow memory and quarantine grow with every allocation: the peak then
    // measures the sanitizer, not the tool.
    GTEST_SKIP() << "peak memory is not the tool's own under a sanitizer";
#endif
    ScratchDir scratch;
    const int width = 4000;
    const int height = 2000;
    writeLargeRamp(scratch.path("large.exr"), width, height);
    writeTestImage(scratch.path("one.exr"), {1, 1, 4, OIIO::TypeDesc::FLOAT, {0.5, 2.0, 0.5, 1.0}});
    for (const char* api : {"ae", "ofx"}) {
        const ToolRun one = runTool(
            {"render", "--api", api, "soft_clip", scratch.path("one.exr"), scratch.path("o1.exr")},
            scratch);
        const ToolRun big = runTool({"render", "--api", api, "soft_clip", scratch.path("large.exr"),
                                     scratch.path("o2.exr")},
                                    scratch);
        ASSERT_EQ(one.status, 0) << one.err;
        ASSERT_EQ(big.status, 0) << big.err;
        const double frameKilobytes = double(width) * height * 4 * sizeof(float) / 1024.0;
        const double frames = (big.peakKilobytes - one.peakKilobytes) / frameKilobytes;
        // Two worlds are two frames; a third copy of the frame would pass 3.
        EXPECT_GE(frames, 1.8) << api << ": " << one.peakKilobytes << " kB, then "
                               << big.peakKilobytes << " kB";
        EXPECT_LE(frames, 2.5) << api << ": " << one.peakKilobytes << " kB, then "
                               << big.peakKilobytes << " kB";
    }
}

}  // namespace
}  // namespace tooltest
}  // namespace zqf
