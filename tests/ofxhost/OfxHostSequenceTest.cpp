// The OFX test host end to end, with a probe plug-in of our own (ProbePlugin.cpp) in a bundle:
// finding and loading the binary, the action sequence and its arguments, what the descriptors
// hold, tiled renders on several threads over images larger than the window, and the faults the
// host injects or catches.
#include "OfxTestHost.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

using namespace zqf::ofxhost;

// Takes one probe plug-in through the life a host gives it: found in its bundle, loaded,
// described, made into an instance, rendered, destroyed and unloaded. The fixture owns the host,
// the binary and a source image, and described() brings the plug-in to the state an Instance
// needs. Tests then read the host's log to see which actions were sent and with what, often
// calling clearLog() first to drop those of the set-up. TearDown demands a log without violations,
// so a test that provokes one has to clear it before it ends.
const char* const kProbe = "com.quillonworks.test.HostProbe";
const char* const kFilter = kOfxImageEffectContextFilter;

// Keeps the log's order and repeats, so comparing the result with a list checks both the sequence
// and the number of actions.
std::vector<std::string> actionNames(const Log& log) {
    std::vector<std::string> names;
    for (const ActionRecord& a : log.actions) names.push_back(a.action);
    return names;
}

// A source of distinct float values, over bounds larger than the windows rendered.
void fillSource(HostImage& source) {
    const OfxRectI& b = source.bounds();
    for (int y = b.y1; y < b.y2; ++y) {
        for (int x = b.x1; x < b.x2; ++x) {
            float* p = source.samples<float>(x, y);
            // Pixel (3, 7) holds 307, 307.25, 307.5 and 307.75. The values stay distinct while the
            // bounds are less than 100 rows high, and quarters are exact in a float, so tests can
            // compare with equality.
            for (int c = 0; c < 4; ++c) p[c] = static_cast<float>(x * 100 + y) + 0.25f * c;
        }
    }
}

class ProbeTest : public ::testing::Test {
protected:
    // Load, describe and describe in the filter context; asserts each answered kOfxStatOK.
    Plugin& described() {
        Plugin& probe = binary->plugin(kProbe);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // method has to return a reference.
        EXPECT_EQ(probe.load(), kOfxStatOK);
        EXPECT_EQ(probe.describe(), kOfxStatOK);
        EXPECT_EQ(probe.describeInContext(kFilter), kOfxStatOK);
        return probe;
    }

    // The locals of the test body, an Instance among them, are already destroyed here, so
    // violations logged by their destruction count too. The binary is still loaded unless the test
    // reset it.
    void TearDown() override { EXPECT_EQ(host.log().violations, std::vector<std::string>{}); }

    // Declared before binary, which is built on it: members are destroyed in reverse order, so the
    // unload sent when the binary goes still has a host.
    TestHost host;
    std::unique_ptr<Binary> binary = std::make_unique<Binary>(host, ZQF_PROBE_BUNDLE);
    // 44 x 32 pixels from a negative corner. InstanceChangesCarryTheirArguments reads these bounds
    // back as the default region of definition, so changing them changes its expected values.
    HostImage source{{kOfxBitDepthFloat, kOfxImageComponentRGBA, {-4, -2, 40, 30}}};
};

TEST(ProbeBundle, IsFoundWhereHostsLookForIt) {
    const std::string bundle = "/plugins/Probe.ofx.bundle";
    // The trailing slash is dropped, and the binary takes the bundle's name without ".bundle".
    EXPECT_EQ(Binary::binaryPath(bundle + "/"),
              bundle + "/Contents/" + bundlePlatformFolder() + "/Probe.ofx");
    // Refused are a path without the ".bundle" ending and a bundle with nothing before
    // ".ofx.bundle" to name the binary after.
    EXPECT_THROW(Binary::binaryPath("/plugins/Probe.ofx"), OfxHostError);
    EXPECT_THROW(Binary::binaryPath("/plugins/.ofx.bundle"), OfxHostError);
    TestHost host;
    EXPECT_THROW(Binary(host, "/nowhere/Probe.ofx.bundle"), OfxHostError);
}

TEST_F(ProbeTest, LoadsDescribesAndKeepsWhatThePluginDeclared) {
    EXPECT_TRUE(binary->exportsSetHost());
    ASSERT_EQ(binary->pluginCount(), 1);
    EXPECT_THROW(binary->plugin("com.quillonworks.Other"), OfxHostError);
    Plugin& probe = described();
    EXPECT_TRUE(probe.isImageEffect());

    const PropertySet& d = probe.descriptor().properties();
    EXPECT_EQ(d.getString(kOfxPropLabel), "ZQF Host Probe");
    EXPECT_EQ(d.strings(kOfxImageEffectPropSupportedContexts),
              (std::vector<std::string>{kFilter, kOfxImageEffectContextGeneral}));
    EXPECT_EQ(d.getString(kOfxImageEffectPluginRenderThreadSafety), kOfxImageEffectRenderFullySafe);
    // setByPlugin tells whether the plug-in wrote the property itself: it did so for host frame
    // threading and left tile support alone.
    EXPECT_TRUE(d.setByPlugin(kOfxImageEffectPluginPropHostFrameThreading));
    EXPECT_FALSE(d.setByPlugin(kOfxImageEffectPropSupportsTiles));

    const Effect& filter = probe.contextDescriptor(kFilter);
    // Describing in a context fills a descriptor of its own, apart from the one kOfxActionDescribe
    // received.
    EXPECT_NE(filter.handle(), probe.descriptor().handle());
    EXPECT_EQ(filter.clipNames(), (std::vector<std::string>{"Source", "Output"}));
    EXPECT_EQ(filter.clip("Source").properties().strings(kOfxImageEffectPropSupportedComponents),
              std::vector<std::string>{kOfxImageComponentRGBA});
    EXPECT_EQ(filter.params().names(),
              (std::vector<std::string>{"Gain", "Faults", "Bypass", "Leak"}));
    const PropertySet& gain = filter.params().param("Gain").properties();
    EXPECT_EQ(gain.getDouble(kOfxParamPropDefault), 1.0);
    EXPECT_EQ(gain.getDouble(kOfxParamPropMin), 0.0);
    EXPECT_EQ(gain.getDouble(kOfxParamPropMax), DBL_MAX);
    EXPECT_EQ(filter.params().param("Leak").properties().getString(kOfxParamPropParent), "Faults");
    // The plug-in lists the general context as supported, but described() only described the
    // filter context, so there is no descriptor to return.
    EXPECT_THROW(probe.contextDescriptor(kOfxImageEffectContextGeneral), OfxHostError);

    const Log log = host.log();
    EXPECT_EQ(actionNames(log), (std::vector<std::string>{kOfxActionLoad, kOfxActionDescribe,
                                                          kOfxImageEffectActionDescribeInContext}));
    EXPECT_EQ(log.actions[2].target, "OfxImageEffectContextFilter descriptor");
    // Counts the fetches of load and both describes together; a plug-in that asks for one more
    // suite changes this number.
    EXPECT_EQ(log.suiteRequests.size(), 5u);
    EXPECT_TRUE(log.unknownProperties.empty());
}

TEST_F(ProbeTest, RendersTilesOnSeveralThreadsInsideTheWindowAlone) {
    Plugin& probe = described();
    fillSource(source);
    host.setCpuCount(3);
    Instance instance(probe, kFilter, &source);
    ASSERT_EQ(instance.create(), kOfxStatOK);
    const ChangeStatus change = instance.setValue("Gain", 2);
    EXPECT_TRUE(change.ok());
    EXPECT_EQ(change.begin, kOfxStatReplyDefault);
    EXPECT_EQ(change.changed, kOfxStatOK);
    // The plug-in leaves the preferences to the host, so the depth and premultiplication read from
    // Output below are the host's defaults.
    ASSERT_EQ(instance.getClipPreferences(), kOfxStatReplyDefault);
    const PropertySet& output = instance.effect().clip("Output").properties();
    EXPECT_EQ(output.getString(kOfxImageEffectPropPixelDepth), kOfxBitDepthFloat);
    EXPECT_EQ(output.getString(kOfxImageEffectPropPreMultiplication), kOfxImageUnPreMultiplied);
    // Drops everything up to here, so the sequence compared below starts at the begin of the
    // render.
    host.clearLog();

    // The output held top row first, larger than the window on every side.
    HostImage out({kOfxBitDepthFloat, kOfxImageComponentRGBA, {-2, -1, 38, 25}, true, 12});
    RenderOptions options;
    options.window = {1, 2, 33, 20};
    // Two columns by three rows cut the window into six tiles, the six that the counts below rest
    // on.
    options.tiles = splitIntoTiles(options.window, 2, 3);
    options.threads = 3;
    ASSERT_EQ(instance.renderFrame(options, out), kOfxStatOK);
    for (int y = options.window.y1; y < options.window.y2; ++y) {
        for (int x = options.window.x1; x < options.window.x2; ++x) {
            for (int c = 0; c < 4; ++c) {
                // Doubling a float is exact, so equality holds without a tolerance, and the
                // distinct source values expose a pixel read from the wrong place.
                ASSERT_EQ(out.samples<float>(x, y)[c], 2 * source.samples<float>(x, y)[c])
                    << x << "," << y << "," << c;
            }
        }
    }
    EXPECT_TRUE(out.untouchedOutside(options.window));

    const Log log = host.log();
    // The begin and end actions bracket all six renders, even though three host threads share the
    // tiles.
    std::vector<std::string> expected{kOfxImageEffectActionBeginSequenceRender};
    expected.insert(expected.end(), 6, kOfxImageEffectActionRender);
    expected.push_back(kOfxImageEffectActionEndSequenceRender);
    EXPECT_EQ(actionNames(log), expected);
    // Each of the six renders asks for three threads, the CPU count set above.
    EXPECT_EQ(log.multiThreadCalls, std::vector<unsigned>(6, 3));
    // Two images for each of the six tiles.
    EXPECT_EQ(log.imageRequests.size(), 12u);
    // Tiles may render in any order on the host's threads, so the windows the plug-in reports are
    // compared as multisets: order is ignored, but a tile rendered twice or left out still shows.
    std::multiset<std::string> windows;
    for (const MessageRecord& m : log.messages) windows.insert(m.text);
    std::multiset<std::string> tiles;
    for (const OfxRectI& t : options.tiles) {
        tiles.insert("render " + std::to_string(t.x1) + " " + std::to_string(t.y1) + " " +
                     std::to_string(t.x2) + " " + std::to_string(t.y2));
    }
    EXPECT_EQ(windows, tiles);
}

TEST_F(ProbeTest, InstanceChangesCarryTheirArguments) {
    Plugin& probe = described();
    Instance instance(probe, kFilter, &source);
    // Before creation a value is set as a project would load it, without actions.
    EXPECT_TRUE(instance.setValue("Bypass", 1).ok());
    ASSERT_EQ(instance.create(), kOfxStatOK);
    host.clearLog();
    EXPECT_TRUE(instance.setValue("Gain", 0.5).ok());
    // A fraction for Bypass and an unknown name both throw before any action goes out, which is
    // why the log below holds the three actions of the Gain change alone.
    EXPECT_THROW(instance.setValue("Bypass", 0.5), OfxHostError);
    EXPECT_THROW(instance.setValue("Missing", 1), OfxHostError);
    const Log log = host.log();
    EXPECT_EQ(actionNames(log),
              (std::vector<std::string>{kOfxActionBeginInstanceChanged, kOfxActionInstanceChanged,
                                        kOfxActionEndInstanceChanged}));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].target, "instance");
    // The plug-in's message echoes the arguments it was given: the type of what changed, its name
    // and the reason.
    EXPECT_EQ(log.messages[0].text, "OfxTypeParameter Gain OfxChangeUserEdited");
    EXPECT_EQ(instance.effect().params().param("Gain").numbers(), std::vector<double>{0.5});

    IdentityAnswer identity;
    RenderOptions options;
    options.window = {0, 0, 8, 8};
    // Bypass was set to 1 before creation, so this also shows that a value set without actions
    // reaches the plug-in.
    EXPECT_EQ(instance.isIdentity(options, identity), kOfxStatOK);
    EXPECT_EQ(identity.clip, "Source");
    EXPECT_TRUE(instance.setValue("Bypass", 0).ok());
    EXPECT_EQ(instance.isIdentity(options, identity), kOfxStatReplyDefault);
    // The earlier answer "Source" is cleared when the plug-in replies default, so identity can be
    // reused between calls.
    EXPECT_EQ(identity.clip, "");

    OfxRectD rod{};
    // With a default reply the host answers for the plug-in, here with the bounds of the source
    // image.
    EXPECT_EQ(instance.getRegionOfDefinition(0, rod), kOfxStatReplyDefault);
    EXPECT_EQ(rod.x1, -4);
    EXPECT_EQ(rod.y2, 30);
    std::map<std::string, OfxRectD> rois;
    EXPECT_EQ(instance.getRegionsOfInterest(0, {1, 2, 3, 4}, rois), kOfxStatReplyDefault);
    ASSERT_EQ(rois.count("Source"), 1u);
    // The default region for an input is the region asked for, so x2 is the 3 of {1, 2, 3, 4}.
    EXPECT_EQ(rois["Source"].x2, 3);
}

TEST_F(ProbeTest, ALoadWithoutASuiteFailsWithAMessage) {
    // Has to be set before load, which is where the plug-in misses the suite. described() can't be
    // used here, as it expects load to succeed.
    host.faults.missingSuites = {kOfxMultiThreadSuite};
    Plugin& probe = binary->plugin(kProbe);
    EXPECT_EQ(probe.load(), kOfxStatErrMissingHostFeature);
    const Log log = host.log();
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].type, kOfxMessageError);
    EXPECT_EQ(log.messages[0].target, "none");
}

TEST_F(ProbeTest, ImageFaultsFailTheRenderAndWriteNothing) {
    Plugin& probe = described();
    Instance instance(probe, kFilter, &source);
    ASSERT_EQ(instance.create(), kOfxStatOK);
    RenderOptions options;
    options.window = {0, 0, 16, 16};
    struct Case {
        const char* what;
        ImageFault source;
        OfxStatus expected;
    };
    ImageFault fails;
    fails.fails = true;
    ImageFault cropped;
    cropped.cropped = true;
    // One row short of the 16 x 16 window, the smallest shortfall in height.
    cropped.croppedBounds = {0, 0, 16, 15};
    const Case cases[] = {
        {"no Source image", fails, kOfxStatFailed},
        {"Source short of the window", cropped, kOfxStatFailed},
    };
    for (const Case& c : cases) {
        host.faults.source = c.source;
        host.clearLog();
        // A new image for each case, so a write in one can't be blamed on the next.
        HostImage out({kOfxBitDepthFloat, kOfxImageComponentRGBA, {0, 0, 16, 16}});
        EXPECT_EQ(instance.render(options, out), c.expected) << c.what;
        // An empty window leaves every pixel outside it, so this checks the whole image.
        EXPECT_TRUE(out.untouchedOutside({0, 0, 0, 0})) << c.what;
        ASSERT_FALSE(host.log().imageRequests.empty());
        EXPECT_EQ(host.log().imageRequests[0].clip, "Source");
    }
    // Each pass clears the log, so these are the messages of the last case, the cropped source.
    // at() throws if there is no second message.
    EXPECT_EQ(host.log().messages.at(1).text, "an image does not cover the window");
}

TEST_F(ProbeTest, AnImageKeptPastItsRenderIsAViolation) {
    Plugin& probe = described();
    Instance instance(probe, kFilter, &source);
    ASSERT_EQ(instance.create(), kOfxStatOK);
    ASSERT_TRUE(instance.setValue("Leak", 1).ok());
    HostImage out({kOfxBitDepthFloat, kOfxImageComponentRGBA, {0, 0, 4, 4}});
    RenderOptions options;
    options.window = {0, 0, 4, 4};
    // The render itself succeeds; the host notices the kept image when the action has returned.
    EXPECT_EQ(instance.render(options, out), kOfxStatOK);
    const std::vector<std::string> violations = host.log().violations;
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0], "1 image(s) fetched in OfxImageEffectActionRender not released");
    // Removes the violation this test asked for, which TearDown would otherwise report.
    host.clearLog();
}

// The host never hands the plug-in the handle of an instance it did not create or has destroyed:
// it refuses such actions itself, and the plug-in sees none of them.
TEST_F(ProbeTest, ActionsForAnInstanceNotCreatedAreRefusedByTheHost) {
    Plugin& probe = described();
    Instance instance(probe, kFilter, &source);
    HostImage out({kOfxBitDepthFloat, kOfxImageComponentRGBA, {0, 0, 4, 4}});
    RenderOptions options;
    options.window = {0, 0, 4, 4};
    // Runs every action against the instance in its present state. The log is cleared on entry, so
    // the check at the end covers this pass alone.
    const auto refused = [&](const char* when) {
        host.clearLog();
        IdentityAnswer identity;
        OfxRectD rod{};
        std::map<std::string, OfxRectD> rois;
        EXPECT_THROW(instance.getClipPreferences(), OfxHostError) << when;
        EXPECT_THROW(instance.isIdentity(options, identity), OfxHostError) << when;
        EXPECT_THROW(instance.getRegionOfDefinition(0, rod), OfxHostError) << when;
        EXPECT_THROW(instance.getRegionsOfInterest(0, {0, 0, 4, 4}, rois), OfxHostError) << when;
        EXPECT_THROW(instance.beginSequenceRender(0, 0), OfxHostError) << when;
        EXPECT_THROW(instance.endSequenceRender(0, 0), OfxHostError) << when;
        EXPECT_THROW(instance.render(options, out), OfxHostError) << when;
        EXPECT_THROW(instance.renderFrame(options, out), OfxHostError) << when;
        EXPECT_THROW(instance.destroy(), OfxHostError) << when;
        // setValue is the exception: it is accepted without a live instance, but sends no change
        // actions.
        EXPECT_TRUE(instance.setValue("Gain", 3).ok()) << when;
        EXPECT_EQ(actionNames(host.log()), std::vector<std::string>{}) << when;
    };
    refused("before createInstance");
    ASSERT_EQ(instance.create(), kOfxStatOK);
    ASSERT_EQ(instance.destroy(), kOfxStatOK);
    refused("after destroyInstance");
    EXPECT_TRUE(out.untouchedOutside({0, 0, 0, 0}));
}

TEST_F(ProbeTest, EndsWithDestroyInstanceAndUnload) {
    Plugin& probe = described();
    {
        Instance instance(probe, kFilter, &source);
        ASSERT_EQ(instance.create(), kOfxStatOK);
        // Cleared while the instance still lives, so that the log below starts with its
        // destruction at the closing brace.
        host.clearLog();
    }
    // Destroying the binary sends the unload, so the instance has to be gone before this line.
    binary.reset();
    EXPECT_EQ(actionNames(host.log()),
              (std::vector<std::string>{kOfxActionDestroyInstance, kOfxActionUnload}));
}

}  // namespace
