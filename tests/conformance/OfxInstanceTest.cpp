// What an instance of ZQF.ofx answers besides rendering: its clip preferences and whether it is
// an identity, and that the pixels of an identity are those a render gives.
#include "OfxSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace zqf::ofxhost;
using zqf::test::Edition;
using zqf::test::Setting;

// Asks live instances two questions apart from rendering, what clip preferences they set and
// whether they are an identity, then renders an identity to compare its pixels with the source.
// The tests share a fixture that holds the host and the binary and describes a plug-in on first
// use, so a loop over cases can switch editions freely. An instance is made for each case, given
// its source, created and then changed through settings before it is asked anything.
const char* const kFilter = kOfxImageEffectContextFilter;

class OfxInstance : public ::testing::Test {
protected:
    // The plug-in loaded and described in the filter context, once.
    Plugin& described(const Edition& edition) {
        // The reference points into the binary and lasts as long as the fixture. A plug-in already
        // loaded is returned at once, so repeated calls send no second load. The checks are the
        // non-fatal kind because GoogleTest's fatal ones return without a value and do not compile
        // in a function that returns one.
        Plugin& plugin = binary.plugin(edition.identifier);
        if (plugin.loaded()) return plugin;
        EXPECT_EQ(plugin.load(), kOfxStatOK);
        EXPECT_EQ(plugin.describe(), kOfxStatOK);
        EXPECT_EQ(plugin.describeInContext(kFilter), kOfxStatOK);
        return plugin;
    }
    void TearDown() override { EXPECT_EQ(host.log().violations, std::vector<std::string>{}); }

    // Declared before the binary, which is built on it and must be destroyed first.
    TestHost host;
    Binary binary{host, zqf::test::ofxBundle()};
};

// The output takes the source's components and premultiplication, and keeps its depth.
TEST_F(OfxInstance, OutputTakesTheSourcesComponentsAndPremultiplication) {
    Plugin& plugin = described(zqf::test::kSoftClip);
    struct Case {
        const char* depth;
        const char* components;
        const char* premultiplication;
    };
    // Depth, components and premultiplication all vary, so a fixed answer could not satisfy every
    // case.
    const Case cases[] = {
        {kOfxBitDepthFloat, kOfxImageComponentRGB, kOfxImageOpaque},
        {kOfxBitDepthShort, kOfxImageComponentRGBA, kOfxImagePreMultiplied},
        {kOfxBitDepthByte, kOfxImageComponentRGBA, kOfxImageUnPreMultiplied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.components) + " " + c.premultiplication);
        ImageSpec spec(c.depth, c.components, {0, 0, 8, 4});
        spec.premultiplication = c.premultiplication;
        HostImage source(spec);
        Instance instance(plugin, kFilter, &source);
        ASSERT_EQ(instance.create(), kOfxStatOK);
        ASSERT_EQ(instance.getClipPreferences(), kOfxStatOK);
        // Read after the preferences action, from the instance's own Output clip and not from the
        // descriptor.
        const PropertySet& output = instance.effect().clip("Output").properties();
        EXPECT_EQ(output.getString(kOfxImageEffectPropComponents), c.components);
        EXPECT_EQ(output.getString(kOfxImageEffectPropPreMultiplication), c.premultiplication);
        EXPECT_EQ(output.getString(kOfxImageEffectPropPixelDepth), c.depth);
    }
}

// The settings are applied over the defaults, so an empty list asks about the defaults.
struct IdentityCase {
    const Edition* edition;
    std::vector<Setting> settings;
    bool identity;
};

// The clamp with both clamps off passes Source through; every other setting renders, the soft
// clip always.
TEST_F(OfxInstance, IsIdentityOnlyForTheClampWithBothClampsOff) {
    // The first case switches off the colour clamp alone and is still an identity, so the alpha
    // clamp is off by default; the third switches it on and must render. A very large Maximum does
    // not make the soft clip an identity.
    const IdentityCase cases[] = {
        {&zqf::test::kClamp, {{"Enable Color Clamp", 0}}, true},
        {&zqf::test::kClamp, {}, false},
        {&zqf::test::kClamp, {{"Enable Color Clamp", 0}, {"Enable Alpha Clamp", 1}}, false},
        {&zqf::test::kSoftClip, {}, false},
        {&zqf::test::kSoftClip, {{"Maximum", 1e30}}, false},
    };
    HostImage source({kOfxBitDepthFloat, kOfxImageComponentRGBA, {0, 0, 8, 4}});
    for (const IdentityCase& c : cases) {
        Plugin& plugin = described(*c.edition);
        Instance instance(plugin, kFilter, &source);
        ASSERT_EQ(instance.create(), kOfxStatOK);
        zqf::test::applySettings(instance, c.settings);
        RenderOptions options;
        options.window = {0, 0, 8, 4};
        IdentityAnswer answer;
        const OfxStatus status = instance.isIdentity(options, answer);
        if (c.identity) {
            EXPECT_EQ(status, kOfxStatOK);
            EXPECT_EQ(answer.clip, "Source");
        } else {
            // The default reply means "not an identity, render me"; the clip name is read only
            // when the status is OK.
            EXPECT_EQ(status, kOfxStatReplyDefault);
        }
    }
}

// Asked to render anyway, the identity's output is its input, to the bit.
TEST_F(OfxInstance, AnIdentityRendersItsInput) {
    Plugin& plugin = described(zqf::test::kClamp);
    HostImage source({kOfxBitDepthFloat, kOfxImageComponentRGBA, {-3, -3, 13, 9}, true});
    // A clamp to the range 0 to 1 would change -1 and 7, while arithmetic might alter the bits of
    // the NaN or flush the denormal 1e-40 to zero. A plain copy keeps all six.
    const float values[] = {-1.0f, 0.25f, 7.0f, std::nanf("1"), 1e-40f, 1.0f};
    for (int y = -3; y < 9; ++y) {
        for (int x = -3; x < 13; ++x) {
            // Adding 6 keeps the index from going negative at the lowest corner, where x and y are
            // both -3 and the sum is 0. At pixel (0, 0) the four samples are entries 0 to 3.
            for (int c = 0; c < 4; ++c)
                source.samples<float>(x, y)[c] = values[(x + y + 6 + c) % 6];
        }
    }
    HostImage output({kOfxBitDepthFloat, kOfxImageComponentRGBA, {0, 0, 10, 6}});
    Instance instance(plugin, kFilter, &source);
    ASSERT_EQ(instance.create(), kOfxStatOK);
    zqf::test::applySettings(instance, {{"Enable Color Clamp", 0}});
    RenderOptions options;
    options.window = {0, 0, 10, 6};
    ASSERT_EQ(instance.renderFrame(options, output), kOfxStatOK);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Compares the 16 bytes of four float samples, since a NaN never equals itself under
            // == and zeros of opposite sign would pass as equal.
            EXPECT_EQ(std::memcmp(output.pixel(x, y), source.pixel(x, y), 16), 0) << x << ", " << y;
        }
    }
}

}  // namespace
