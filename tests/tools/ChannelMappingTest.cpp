/*
 * Checks the conversions between file samples, held as floats on the file's own scale, and world
 * values of 8, 16 or 32 bits. Most tests send a value one way and back and expect it unchanged,
 * which works where the type in the middle has at least as many levels. The rest fix the ends of
 * the ranges, the rounding and the treatment of values out of range.
 */
#include "ChannelMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace zqf {
namespace tool {
namespace {

// The world has 32769 levels and the file 65536, so each world value can have a file level of its
// own. World 1 gives (65535 + 16384) div 32768 = 2, and back (2 * 32768 + 32767) div 65535 = 1.
TEST(ChannelMappingTest, EveryWorldValueSurvivesA16BitFileExactly) {
    for (unsigned w = 0; w <= PF_MAX_CHAN16; ++w) {
        const float file = sampleFromWorld16(SampleKind::kUint16, static_cast<A_u_short>(w));
        ASSERT_LE(file, 65535.0f);
        ASSERT_EQ(world16FromSample(SampleKind::kUint16, file), w) << "world value " << w;
    }
}

TEST(ChannelMappingTest, SixteenBitEndsMapOntoEachOther) {
    EXPECT_EQ(world16FromSample(SampleKind::kUint16, 0.0f), 0);
    EXPECT_EQ(world16FromSample(SampleKind::kUint16, 65535.0f), PF_MAX_CHAN16);
    EXPECT_EQ(sampleFromWorld16(SampleKind::kUint16, PF_MAX_CHAN16), 65535.0f);
    // (32768 * 32768 + 32767) div 65535 = 16384; back (16384 * 65535 + 16384) div 32768 = 32768.
    EXPECT_EQ(world16FromSample(SampleKind::kUint16, 32768.0f), 16384);
    // The exact middle would be 32767.5, which rounds up.
    EXPECT_EQ(sampleFromWorld16(SampleKind::kUint16, 16384), 32768.0f);
}

TEST(ChannelMappingTest, EightBitFilesMeetAnEightBitWorldAsTheyAre) {
    for (unsigned f = 0; f <= 255; ++f) {
        const A_u_char w = world8FromSample(SampleKind::kUint8, static_cast<float>(f));
        ASSERT_EQ(w, f);
        ASSERT_EQ(sampleFromWorld8(SampleKind::kUint8, w), static_cast<float>(f));
    }
}

// A finer world holds every level of a coarser file, so the trip through fractions returns it.
TEST(ChannelMappingTest, EightBitFilesSurviveTheOtherWorlds) {
    // File levels lie about 128.5 apart in the 16-bit world, so rounding there moves a value far
    // less than half a level.
    for (unsigned f = 0; f <= 255; ++f) {
        const float sample = static_cast<float>(f);
        EXPECT_EQ(
            sampleFromWorld16(SampleKind::kUint8, world16FromSample(SampleKind::kUint8, sample)),
            sample);
        EXPECT_EQ(
            sampleFromWorld32(SampleKind::kUint8, world32FromSample(SampleKind::kUint8, sample)),
            sample);
    }
}

TEST(ChannelMappingTest, SixteenBitFilesSurviveAFloatWorld) {
    for (unsigned f = 0; f <= 65535; ++f) {
        const float sample = static_cast<float>(f);
        ASSERT_EQ(
            sampleFromWorld32(SampleKind::kUint16, world32FromSample(SampleKind::kUint16, sample)),
            sample);
    }
}

TEST(ChannelMappingTest, FloatFilesMeetAFloatWorldBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float value :
         {-2.5f, -0.0f, 1e-40f, 0.3f, 4.0f, 1e30f, nan, std::numeric_limits<float>::infinity()}) {
        const float back =
            sampleFromWorld32(SampleKind::kFloat, world32FromSample(SampleKind::kFloat, value));
        // Compared as bytes because NaN never equals itself and -0.0 equals 0.0: == would fail the
        // first and miss a lost sign on the second.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value;
    }
}

// Out-of-range float samples take the world's limits at 8 and 16 bits and the file's own on the
// way back to an integer file.
TEST(ChannelMappingTest, FractionsAreLimitedToEachSidesRange) {
    struct Case {
        float sample;
        A_u_char world8;
        A_u_short world16;
    };
    // 0.5 * 255 = 127.5 rounds up to 128, while 0.5 * 32768 is exactly 16384. NaN needs a rule of
    // its own, as it fails every ordered comparison and has no defined conversion to an integer.
    const Case cases[] = {{-1.0f, 0, 0},
                          {0.5f, 128, 16384},
                          {4.0f, 255, 32768},
                          {std::numeric_limits<float>::quiet_NaN(), 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(world8FromSample(SampleKind::kFloat, c.sample), c.world8) << c.sample;
        EXPECT_EQ(world16FromSample(SampleKind::kFloat, c.sample), c.world16) << c.sample;
    }
    // Without the limit, 2.0 would come out as 510, beyond what an 8-bit file can hold.
    EXPECT_EQ(sampleFromWorld32(SampleKind::kUint8, 2.0f), 255.0f);
    EXPECT_EQ(sampleFromWorld32(SampleKind::kUint8, -0.5f), 0.0f);
    EXPECT_EQ(sampleFromWorld32(SampleKind::kUint16, std::numeric_limits<float>::quiet_NaN()),
              0.0f);
}

}  // namespace
}  // namespace tool
}  // namespace zqf
