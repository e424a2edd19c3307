#include "ChannelMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace zqf {
namespace tool {
namespace {

TEST(ChannelMappingTest, EveryWorldValueSurvivesA16BitFileExactly) {
    for (unsigned w = 0; w <= PF_MAX_CHAN16; ++w) {
        const float file = sampleFromWorld16(SampleKind::Uint16, static_cast<A_u_short>(w));
        ASSERT_LE(file, 65535.0f);
        ASSERT_EQ(world16FromSample(SampleKind::Uint16, file), w) << "world value " << w;
    }
}

TEST(ChannelMappingTest, SixteenBitEndsMapOntoEachOther) {
    EXPECT_EQ(world16FromSample(SampleKind::Uint16, 0.0f), 0);
    EXPECT_EQ(world16FromSample(SampleKind::Uint16, 65535.0f), PF_MAX_CHAN16);
    EXPECT_EQ(sampleFromWorld16(SampleKind::Uint16, PF_MAX_CHAN16), 65535.0f);
    // (32768 * 32768 + 32767) div 65535 = 16384; back (16384 * 65535 + 16384) div 32768 = 32768.
    EXPECT_EQ(world16FromSample(SampleKind::Uint16, 32768.0f), 16384);
    EXPECT_EQ(sampleFromWorld16(SampleKind::Uint16, 16384), 32768.0f);
}

TEST(ChannelMappingTest, EightBitFilesMeetAnEightBitWorldAsTheyAre) {
    for (unsigned f = 0; f <= 255; ++f) {
        const A_u_char w = world8FromSample(SampleKind::Uint8, static_cast<float>(f));
        ASSERT_EQ(w, f);
        ASSERT_EQ(sampleFromWorld8(SampleKind::Uint8, w), static_cast<float>(f));
    }
}

// A finer world holds every level of a coarser file, so the trip through fractions returns it.
TEST(ChannelMappingTest, EightBitFilesSurviveTheOtherWorlds) {
    for (unsigned f = 0; f <= 255; ++f) {
        const float sample = static_cast<float>(f);
        EXPECT_EQ(sampleFromWorld16(SampleKind::Uint8, world16FromSample(SampleKind::Uint8, sample)),
                  sample);
        EXPECT_EQ(sampleFromWorld32(SampleKind::Uint8, world32FromSample(SampleKind::Uint8, sample)),
                  sample);
    }
}

TEST(ChannelMappingTest, SixteenBitFilesSurviveAFloatWorld) {
    for (unsigned f = 0; f <= 65535; ++f) {
        const float sample = static_cast<float>(f);
        ASSERT_EQ(sampleFromWorld32(SampleKind::Uint16, world32FromSample(SampleKind::Uint16, sample)),
                  sample);
    }
}

TEST(ChannelMappingTest, FloatFilesMeetAFloatWorldBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float value : {-2.5f, -0.0f, 1e-40f, 0.3f, 4.0f, 1e30f, nan,
                              std::numeric_limits<float>::infinity()}) {
        const float back = sampleFromWorld32(SampleKind::Float, world32FromSample(SampleKind::Float, value));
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
    const Case cases[] = {{-1.0f, 0, 0},
                          {0.5f, 128, 16384},
                          {4.0f, 255, 32768},
                          {std::numeric_limits<float>::quiet_NaN(), 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(world8FromSample(SampleKind::Float, c.sample), c.world8) << c.sample;
        EXPECT_EQ(world16FromSample(SampleKind::Float, c.sample), c.world16) << c.sample;
    }
    EXPECT_EQ(sampleFromWorld32(SampleKind::Uint8, 2.0f), 255.0f);
    EXPECT_EQ(sampleFromWorld32(SampleKind::Uint8, -0.5f), 0.0f);
    EXPECT_EQ(sampleFromWorld32(SampleKind::Uint16, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

}  // namespace
}  // namespace tool
}  // namespace zqf
