// An output world smaller than the input: the frame shrinks to what both worlds hold. The worlds
// are exact-size blocks framed by guard bytes, so a single stray byte on either side shows, and
// under AddressSanitizer any access past the block stops the test.
#include "FaultSupport.h"
#include "GuardedWorld.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using zqf::faults::ModuleFile;
using zqf::host::GuardedWorld;
using zqf::host::Host;
using zqf::host::Module;
using zqf::host::World;

constexpr std::size_t kGuard = 64;
constexpr std::uint8_t kUnwritten = 0xEE;

struct Sizes {
    int inWidth, inHeight, outWidth, outHeight;
    std::size_t outPadding;
};

// Fewer columns, fewer rows, both, an empty output, and one row of one pixel.
const Sizes kSizes[] = {
    {9, 6, 4, 6, 0}, {9, 6, 9, 2, 0}, {9, 6, 3, 5, 12},
    {7, 5, 0, 0, 0}, {7, 5, 1, 1, 0}, {2, 9, 2, 8, 4},
};

// Output bands of several MiB, which the kernels may write with streaming stores from the first
// aligned pixel of a row: rows padded off that alignment and on it.
const Sizes kLargeSizes[] = {
    {1501, 1502, 1500, 1500, 4},
    {1103, 1001, 1100, 1000, 32},
    {702, 803, 700, 800, 4},
    {702, 803, 700, 800, 32},
};

class FaultSmallOutput : public ::testing::TestWithParam<ModuleFile> {
protected:
    void SetUp() override { ASSERT_EQ(host_.setUp(), PF_Err_NONE); }

    // Renders s into guarded worlds and checks them against the same pixels rendered the
    // ordinary way in a frame of the output's size.
    void expectOnlyTheSharedFrameWritten(int depth, const Sizes& s) {
        SCOPED_TRACE(::testing::Message()
                     << depth << "-bit, " << s.inWidth << "x" << s.inHeight << " into "
                     << s.outWidth << "x" << s.outHeight << " padded " << s.outPadding);
        GuardedWorld in(s.inWidth, s.inHeight, depth, 0, kGuard);
        GuardedWorld out(s.outWidth, s.outHeight, depth, s.outPadding, kGuard);
        zqf::faults::fillVaried(in.world(), 3);
        std::memset(out.frame(), kUnwritten, out.frameSize());
        const std::vector<std::uint8_t> input(in.frame(), in.frame() + in.frameSize());

        World croppedIn(s.outWidth, s.outHeight, depth), expected(s.outWidth, s.outHeight, depth);
        zqf::faults::fillVaried(croppedIn, 3);

        ASSERT_EQ(host_.renderFrame(in.world(), out.world(), depth), PF_Err_NONE);
        ASSERT_EQ(host_.renderFrame(croppedIn, expected, depth), PF_Err_NONE);

        EXPECT_TRUE(in.guardsIntact());
        EXPECT_TRUE(out.guardsIntact());
        EXPECT_TRUE(std::equal(input.begin(), input.end(), in.frame()));
        int wrongRows = 0, wrongPadding = 0;
        for (int y = 0; y < s.outHeight; ++y) {
            if (!zqf::faults::sameRow(out.world(), expected, y, s.outWidth)) ++wrongRows;
            const std::uint8_t* padding = out.world().pixel(s.outWidth, y);
            for (std::size_t b = 0; b < s.outPadding; ++b) {
                if (padding[b] != kUnwritten) ++wrongPadding;
            }
        }
        EXPECT_EQ(wrongRows, 0);
        EXPECT_EQ(wrongPadding, 0);
    }

    Module module_{GetParam().path};
    Host host_{module_};
};

TEST_P(FaultSmallOutput, OnlyThePixelsBothWorldsHoldAreWritten) {
    for (int depth : {8, 16, 32}) {
        for (const Sizes& s : kSizes) expectOnlyTheSharedFrameWritten(depth, s);
    }
}

TEST_P(FaultSmallOutput, LargeBandsStayInsideTheirRows) {
    const int depths[] = {8, 16, 32, 32};
    for (std::size_t i = 0; i < sizeof kLargeSizes / sizeof kLargeSizes[0]; ++i) {
        expectOnlyTheSharedFrameWritten(depths[i], kLargeSizes[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModules, FaultSmallOutput,
                         ::testing::ValuesIn(zqf::faults::moduleFiles()), zqf::faults::moduleName);

}  // namespace
