// An output world smaller than the input: the frame shrinks to what both worlds hold. The worlds
// are exact-size blocks framed by guard bytes, so a single stray byte on either side shows, and
// under AddressSanitizer any access past the block stops the test.
#include "FaultSupport.h"
#include "GuardedWorld.h"

#include <cstdint>
#include <gtest/gtest.h>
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
    {9, 6, 4, 6, 0}, {9, 6, 9, 2, 0}, {9, 6, 3, 5, 12}, {7, 5, 0, 0, 0}, {7, 5, 1, 1, 0},
    {2, 9, 2, 8, 4},
};

class FaultSmallOutput : public ::testing::TestWithParam<ModuleFile> {};

TEST_P(FaultSmallOutput, OnlyThePixelsBothWorldsHoldAreWritten) {
    const Module module(GetParam().path);
    Host host(module);
    ASSERT_EQ(host.setUp(), PF_Err_NONE);
    for (int depth : {8, 16, 32}) {
        for (const Sizes& s : kSizes) {
            SCOPED_TRACE(::testing::Message() << depth << "-bit, " << s.inWidth << "x" << s.inHeight
                                              << " into " << s.outWidth << "x" << s.outHeight);
            GuardedWorld in(s.inWidth, s.inHeight, depth, 0, kGuard);
            GuardedWorld out(s.outWidth, s.outHeight, depth, s.outPadding, kGuard);
            zqf::faults::fillVaried(in.world(), 3);
            std::memset(out.frame(), kUnwritten, out.frameSize());
            const std::vector<std::uint8_t> input(in.frame(), in.frame() + in.frameSize());

            // The same pixels in a frame of the output's size, rendered the ordinary way.
            World croppedIn(s.outWidth, s.outHeight, depth), expected(s.outWidth, s.outHeight, depth);
            zqf::faults::fillVaried(croppedIn, 3);

            ASSERT_EQ(host.renderFrame(in.world(), out.world(), depth), PF_Err_NONE);
            ASSERT_EQ(host.renderFrame(croppedIn, expected, depth), PF_Err_NONE);

            EXPECT_TRUE(in.guardsIntact());
            EXPECT_TRUE(out.guardsIntact());
            EXPECT_EQ(std::vector<std::uint8_t>(in.frame(), in.frame() + in.frameSize()), input);
            for (int y = 0; y < s.outHeight; ++y) {
                EXPECT_TRUE(zqf::faults::sameRow(out.world(), expected, y, s.outWidth)) << "row " << y;
                const std::uint8_t* padding = out.world().pixel(s.outWidth, y);
                for (std::size_t b = 0; b < s.outPadding; ++b) {
                    EXPECT_EQ(padding[b], kUnwritten) << "row " << y << " padding byte " << b;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothModules, FaultSmallOutput,
                         ::testing::ValuesIn(zqf::faults::moduleFiles()),
                         zqf::faults::moduleName);

}  // namespace
