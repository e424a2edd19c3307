/*
 * Tables of file names run through the four helpers for numbered frames: hasFramePattern and
 * framePatternCount look for patterns, frameName puts a frame number in their place, and
 * literalName takes the backslash off escaped characters and leaves patterns as they are.
 */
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
    // The width is a minimum and counts the sign: at four digits 12345 stays whole and -3 becomes
    // -003. In a mixed run the widths add up, so "#@" gives 4 + 1 digits but "##@" gives 1 + 1 +
    // 1.
    const Case cases[] = {
        {"shot.#.exr", 7, "shot.0007.exr"},
        {"shot.@.exr", 7, "shot.7.exr"},
        {"shot.@@@.exr", 7, "shot.007.exr"},
        // A lone '#' is four digits; two or more are one digit each.
        {"shot.####.exr", 1001, "shot.1001.exr"},
        {"shot.##.exr", 12, "shot.12.exr"},
        {"shot.#####.exr", 7, "shot.00007.exr"},
        {"shot.#@.exr", 3, "shot.00003.exr"},
        {"shot.##@.exr", 3, "shot.003.exr"},
        // Escaped characters are the name's own, and lose their backslash.
        {"a\\#b.#.exr", 5, "a#b.0005.exr"},
        {"100\\%04d.%03d.png", 5, "100%04d.005.png"},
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
    // "%s" and "%x" are no frame patterns, and a backslash before an ordinary character such as b
    // stays in the name.
    for (const char* name : {"shot.exr", "100%.png", "a%s.png", "%x.tif", "a\\b.exr", ""}) {
        EXPECT_FALSE(hasFramePattern(name)) << name;
        EXPECT_EQ(frameName(name, 3), name);
        EXPECT_EQ(literalName(name), name);
    }
}

TEST(FramePatternTest, EscapedPatternCharactersAreNoPattern) {
    const struct {
        const char* name;
        int patterns;
        const char* literal;
    } cases[] = {
        {"g.\\#.exr", 0, "g.#.exr"},       {"g.\\@\\@.exr", 0, "g.@@.exr"},
        {"g.\\%04d.exr", 0, "g.%04d.exr"}, {"g.#.exr", 1, "g.#.exr"},
        {"g.#.@.exr", 2, "g.#.@.exr"},     {"g.%04d.#.exr", 2, "g.%04d.#.exr"},
        {"g.\\##.exr", 1, "g.##.exr"},
    };
    // In "g.\##.exr" the backslash takes the first '#', so the second still counts as one pattern.
    for (const auto& c : cases) {
        EXPECT_EQ(framePatternCount(c.name), c.patterns) << c.name;
        EXPECT_EQ(literalName(c.name), c.literal) << c.name;
    }
}

}  // namespace
}  // namespace tool
}  // namespace zqf
