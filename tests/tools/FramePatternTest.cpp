#include "FramePattern.h"

#include <gtest/gtest.h>

namespace zqf {
namespace tool {
namespace {

TEST(FramePatternTest, PatternsAreReplacedByTheirFrameNumber) {
    struct Case {
        const char* name;
        int frame;
        const char* expected;
    };
    const Case cases[] = {
        {"shot.#.exr", 7, "shot.0007.exr"},
        {"shot.@.exr", 7, "shot.7.exr"},
        {"shot.@@@.exr", 7, "shot.007.exr"},
        {"shot.##.exr", 12, "shot.00000012.exr"},
        {"shot.#@.exr", 3, "shot.00003.exr"},
        {"shot.%04d.exr", 42, "shot.0042.exr"},
        {"shot.%d.exr", 42, "shot.42.exr"},
        {"shot.#.exr", 12345, "shot.12345.exr"},
        {"shot.#.exr", -3, "shot.-003.exr"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(hasFramePattern(c.name)) << c.name;
        EXPECT_EQ(frameName(c.name, c.frame), c.expected) << c.name;
    }
}

TEST(FramePatternTest, NamesWithoutAPatternStayAsTheyAre) {
    for (const char* name : {"shot.exr", "100%.png", "a%s.png", "%x.tif", ""}) {
        EXPECT_FALSE(hasFramePattern(name)) << name;
        EXPECT_EQ(frameName(name, 3), name);
    }
}

}  // namespace
}  // namespace tool
}  // namespace zqf
