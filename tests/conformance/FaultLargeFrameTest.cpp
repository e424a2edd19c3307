// Frames of more than 2^31 bytes: rows so far apart that the offset of the last row passes what
// a signed 32-bit product can hold. The worlds are reserved sparse, so only the rows the module
// touches cost memory; every row must come out as in an ordinary frame of the same pixels.
#include "FaultSupport.h"
#include "SparseMapping.h"

#include <gtest/gtest.h>
#include <cstdint>

namespace {

using zqf::faults::ModuleFile;
using zqf::host::Host;
using zqf::host::Module;
using zqf::host::SparseMapping;
using zqf::host::World;

constexpr int kWidth = 5;
constexpr int kHeight = 3;
// 1.5 GiB between rows: row 2 starts 3 GiB into the frame.
constexpr A_long kRowBytes = 0x60000000;
// Bytes checked after each row's pixels, inside its padding.
constexpr std::size_t kTrail = 256;
constexpr std::uint8_t kPadding = 0x5C;

struct SparseWorld {
    SparseMapping memory;
    World world;
    SparseWorld(int depth)
        : memory(static_cast<std::size_t>(kHeight - 1) * kRowBytes +
                 zqf::host::rowBytesFor(kWidth, depth, kTrail)),
          world(kWidth, kHeight, depth, kRowBytes, memory.data()) {
        for (int y = 0; y < kHeight; ++y) {
            std::memset(world.pixel(kWidth, y), kPadding, kTrail);
        }
    }
    bool paddingIntact() {
        for (int y = 0; y < kHeight; ++y) {
            const std::uint8_t* p = world.pixel(kWidth, y);
            for (std::size_t i = 0; i < kTrail; ++i) {
                if (p[i] != kPadding) return false;
            }
        }
        return true;
    }
};

class FaultLargeFrame : public ::testing::TestWithParam<ModuleFile> {};

TEST_P(FaultLargeFrame, EveryRowRendersAsInAnOrdinaryFrame) {
    const Module module(GetParam().path);
    for (int depth : {8, 16, 32}) {
        SCOPED_TRACE(depth);
        Host host(module);
        ASSERT_EQ(host.setUp(), PF_Err_NONE);
        SparseWorld in(depth), out(depth);
        World compactIn(kWidth, kHeight, depth), compactOut(kWidth, kHeight, depth);
        zqf::faults::fillVaried(in.world, 7);
        zqf::faults::fillVaried(compactIn, 7);
        // The sparse output starts as zeros, the ordinary one as another pattern: they agree
        // afterwards only where the module wrote both.
        zqf::faults::fillBytes(compactOut, 0xEE);

        ASSERT_GT(static_cast<std::uint64_t>(kHeight - 1) * static_cast<std::uint64_t>(kRowBytes),
                  0x80000000u);
        ASSERT_EQ(host.renderFrame(in.world, out.world, depth), PF_Err_NONE);
        ASSERT_EQ(host.renderFrame(compactIn, compactOut, depth), PF_Err_NONE);

        for (int y = 0; y < kHeight; ++y) {
            EXPECT_TRUE(zqf::faults::sameRow(out.world, compactOut, y, kWidth)) << "row " << y;
            EXPECT_TRUE(zqf::faults::sameRow(in.world, compactIn, y, kWidth)) << "input row " << y;
        }
        EXPECT_TRUE(out.paddingIntact());
        EXPECT_TRUE(in.paddingIntact());
    }
}

INSTANTIATE_TEST_SUITE_P(BothModules, FaultLargeFrame,
                         ::testing::ValuesIn(zqf::faults::moduleFiles()), zqf::faults::moduleName);

}  // namespace
