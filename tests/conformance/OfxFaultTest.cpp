// ZQF.ofx against a host that lacks what it needs or hands over what it cannot render: a load
// without a required suite fails with a message naming it; a render without an image, of a depth
// or components not declared, of source and output that differ, or of bounds that do not cover
// the window fails with a message and writes nothing. Every image fetched is given back and no
// exception leaves the plug-in.
#include "OfxSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace zqf::ofxhost;

// Breaks the emulated host on purpose and checks how the plug-in refuses: the status it returns,
// the exact message it sends, the host's list of violations and, for renders, an output left
// untouched. Load faults come first, set through the host's list of missing suites before the
// binary is opened. Render faults then come in two ways: changes made to what a healthy host hands
// over once an instance exists, and images built with the unsuitable format from the start. Each
// failure is expected to leave exactly one message, so the tests control when the log starts.
const char* const kFilter = kOfxImageEffectContextFilter;

// Flattens the log to one line a message, as type, target in brackets, then text. It is used as
// the detail printed when a message check fails.
std::string messages(const Log& log) {
    std::string text;
    for (const MessageRecord& m : log.messages)
        text += m.type + " [" + m.target + "] " + m.text + "\n";
    return text;
}

// Loads the plug-in and describes it in the filter context, as a host does before an instance.
void describeInFilter(Plugin& plugin) {
    ASSERT_EQ(plugin.load(), kOfxStatOK);
    ASSERT_EQ(plugin.describe(), kOfxStatOK);
    ASSERT_EQ(plugin.describeInContext(kFilter), kOfxStatOK);
}

// The parameter is the name of the one suite the host withholds.
class MissingSuite : public ::testing::TestWithParam<const char*> {};

TEST_P(MissingSuite, FailsTheLoadWithAMessage) {
    TestHost host;
    // Set before the binary is given the host, so the suite is already absent when the plug-in
    // loads.
    host.faults.missingSuites.insert(GetParam());
    Binary binary(host, zqf::test::ofxBundle());
    Plugin& plugin = binary.plugin(zqf::test::kClamp.identifier);
    EXPECT_EQ(plugin.load(), kOfxStatErrMissingHostFeature);
    const Log log = host.log();
    ASSERT_EQ(log.messages.size(), 1u) << messages(log);
    EXPECT_EQ(log.messages[0].type, kOfxMessageError);
    // At load there is no instance to attach the message to; the render tests below expect
    // "instance" here.
    EXPECT_EQ(log.messages[0].target, "none");
    // The parameter completes the text, so the message must name the very suite withheld, along
    // with its version.
    EXPECT_EQ(log.messages[0].text, std::string("ZQF Clamp: the host does not provide ") +
                                        GetParam() + " version 1, which the plug-in needs");
    EXPECT_EQ(log.violations, std::vector<std::string>{});
}

// A host may carry on after a failed load, or switch hosts without loading: the actions that
// need the suites are refused, not sent into a missing suite or another host's.
TEST_P(MissingSuite, ActionsAfterTheFailedLoadAreRefused) {
    {
        // A load that succeeds comes first, on a host that is gone when the block ends. If
        // anything found by that load outlives the block, describe on the second host must still
        // not use it.
        TestHost complete;
        Binary binary(complete, zqf::test::ofxBundle());
        ASSERT_EQ(binary.plugin(zqf::test::kClamp.identifier).load(), kOfxStatOK);
    }
    TestHost host;
    host.faults.missingSuites.insert(GetParam());
    Binary binary(host, zqf::test::ofxBundle());
    Plugin& plugin = binary.plugin(zqf::test::kClamp.identifier);
    EXPECT_EQ(plugin.load(), kOfxStatErrMissingHostFeature);
    EXPECT_EQ(plugin.describe(), kOfxStatErrMissingHostFeature);
    const Log log = host.log();
    // Load and describe each leave a message. Index 0 is the load's, so the refusal of describe is
    // at index 1.
    ASSERT_EQ(log.messages.size(), 2u) << messages(log);
    EXPECT_EQ(log.messages[1].text,
              "ZQF Clamp: OfxActionDescribe came before a load that found the host's suites");
    EXPECT_EQ(log.violations, std::vector<std::string>{});
}

// Both binaries are open on the same bundle, and the first has loaded successfully. Once the
// plug-in is handed the second host, describe must fail until a load has run on that host, then
// succeed without the binary being opened again.
TEST(SwitchedHost, IsRefusedUntilItLoads) {
    TestHost first;
    Binary firstBinary(first, zqf::test::ofxBundle());
    ASSERT_EQ(firstBinary.plugin(zqf::test::kSoftClip.identifier).load(), kOfxStatOK);
    TestHost second;
    Binary binary(second, zqf::test::ofxBundle());
    Plugin& plugin = binary.plugin(zqf::test::kSoftClip.identifier);
    // The OFX entry point takes a pointer to a non-const host, hence the cast.
    plugin.record().setHost(const_cast<OfxHost*>(second.ofxHost()));
    EXPECT_EQ(plugin.describe(), kOfxStatErrMissingHostFeature);
    EXPECT_EQ(plugin.load(), kOfxStatOK);
    EXPECT_EQ(plugin.describe(), kOfxStatOK);
    EXPECT_EQ(second.log().violations, std::vector<std::string>{});
}

// An instance made before a load that failed, its context refused since, is rendered on several
// threads: the host keeps what the context said when the instance was made, and the render is
// refused, not thrown out of a thread.
TEST(MissingSuites, AnInstanceOfARefusedContextRendersOnThreadsAndIsRefused) {
    TestHost host;
    Binary binary(host, zqf::test::ofxBundle());
    Plugin& plugin = binary.plugin(zqf::test::kClamp.identifier);
    ASSERT_NO_FATAL_FAILURE(describeInFilter(plugin));
    HostImage source({kOfxBitDepthFloat, kOfxImageComponentRGBA, {0, 0, 8, 8}});
    Instance instance(plugin, kFilter, &source);
    ASSERT_EQ(instance.create(), kOfxStatOK);
    host.faults.missingSuites = {kOfxParameterSuite};
    ASSERT_EQ(plugin.load(), kOfxStatErrMissingHostFeature);
    ASSERT_NE(plugin.describeInContext(kFilter), kOfxStatOK);
    HostImage output({kOfxBitDepthFloat, kOfxImageComponentRGBA, {0, 0, 8, 8}});
    RenderOptions options;
    options.window = {0, 0, 8, 8};
    options.tiles = splitIntoTiles(options.window, 2, 2);
    options.threads = 3;
    EXPECT_EQ(instance.render(options, output), kOfxStatErrMissingHostFeature);
    EXPECT_TRUE(output.untouchedOutside({0, 0, 0, 0}));
    EXPECT_EQ(host.log().violations, std::vector<std::string>{});
}

// The message suite is not listed because the tests above count messages, which could not arrive
// without it; the next test covers that case.
INSTANTIATE_TEST_SUITE_P(Ofx, MissingSuite,
                         ::testing::Values(kOfxPropertySuite, kOfxImageEffectSuite,
                                           kOfxParameterSuite));

// Without a message suite there is no one to tell, but the load still fails.
TEST(MissingSuites, WithoutAMessageSuiteTheLoadStillFails) {
    TestHost host;
    // Two suites are withheld for different reasons: the parameter suite makes the load fail, the
    // message suite takes away the means to say so.
    host.faults.missingSuites = {kOfxParameterSuite, kOfxMessageSuite};
    Binary binary(host, zqf::test::ofxBundle());
    EXPECT_EQ(binary.plugin(zqf::test::kSoftClip.identifier).load(), kOfxStatErrMissingHostFeature);
    EXPECT_TRUE(host.log().messages.empty());
}

// One way of breaking a render. The first field becomes part of a test name, so it must be
// letters, digits or underscores; the message is the full text expected after the "ZQF Clamp: "
// prefix.
struct RenderFault {
    const char* what;
    std::function<void(TestHost& host)> inject;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would print the parameter as raw bytes.
void PrintTo(const RenderFault& fault, std::ostream* os) { *os << fault.what; }

// The upper edges are exclusive: columns 0 to 11 and rows 0 to 6.
const OfxRectI kWindow = {0, 0, 12, 7};

class RenderFaults : public ::testing::TestWithParam<RenderFault> {};

TEST_P(RenderFaults, FailTheRenderWithAMessageAndWriteNothing) {
    TestHost host;
    Binary binary(host, zqf::test::ofxBundle());
    Plugin& plugin = binary.plugin(zqf::test::kClamp.identifier);
    ASSERT_NO_FATAL_FAILURE(describeInFilter(plugin));
    HostImage source({kOfxBitDepthFloat, kOfxImageComponentRGBA, {-2, -2, 14, 9}});
    HostImage output({kOfxBitDepthFloat, kOfxImageComponentRGBA, {-1, -1, 13, 8}, true});
    {
        Instance instance(plugin, kFilter, &source);
        ASSERT_EQ(instance.create(), kOfxStatOK);
        ASSERT_EQ(instance.getClipPreferences(), kOfxStatOK);
        GetParam().inject(host);
        RenderOptions options;
        options.window = kWindow;
        host.clearLog();
        EXPECT_EQ(instance.render(options, output), kOfxStatFailed);
    }
    EXPECT_TRUE(output.untouchedOutside({0, 0, 0, 0}));
    const Log log = host.log();
    ASSERT_EQ(log.messages.size(), 1u) << messages(log);
    EXPECT_EQ(log.messages[0].type, kOfxMessageError);
    EXPECT_EQ(log.messages[0].target, "instance");
    EXPECT_EQ(log.messages[0].text, std::string("ZQF Clamp: ") + GetParam().message);
    EXPECT_EQ(log.violations, std::vector<std::string>{});
}

// Each entry starts from float RGBA images and spoils one thing. The expected texts also fix the
// order of the checks: a half source differs from the float output too, yet the message must be
// about the undeclared depth. The mismatch entries therefore use a depth and components that are
// declared.
const RenderFault kRenderFaults[] = {
    {"NoSourceImage", [](TestHost& h) { h.faults.source.fails = true; },
     "the host gave no Source image at time 0 (clipGetImage answered kOfxStatFailed (1))"},
    {"NoOutputImage", [](TestHost& h) { h.faults.output.fails = true; },
     "the host gave no Output image at time 0 (clipGetImage answered kOfxStatFailed (1))"},
    {"HalfSource", [](TestHost& h) { h.faults.source.depth = kOfxBitDepthHalf; },
     "the Source image has pixel depth OfxBitDepthHalf, which the plug-in did not declare (it "
     "takes 8-bit, 16-bit and float)"},
    {"AlphaOutput", [](TestHost& h) { h.faults.output.components = kOfxImageComponentAlpha; },
     "the Output image has components OfxImageComponentAlpha, which the plug-in did not declare "
     "(it takes RGBA and RGB)"},
    {"OutputOfAnotherDepth", [](TestHost& h) { h.faults.output.depth = kOfxBitDepthByte; },
     "the Source image (OfxBitDepthFloat, OfxImageComponentRGBA) and the Output image "
     "(OfxBitDepthByte, OfxImageComponentRGBA) differ in depth or components"},
    {"SourceOfOtherComponents",
     [](TestHost& h) { h.faults.source.components = kOfxImageComponentRGB; },
     "the Source image (OfxBitDepthFloat, OfxImageComponentRGB) and the Output image "
     "(OfxBitDepthFloat, OfxImageComponentRGBA) differ in depth or components"},
    {"SourceShortOfTheWindow",
     [](TestHost& h) {
         h.faults.source.cropped = true;
         // Rows 0 to 5 are there, but the window also needs row 6.
         h.faults.source.croppedBounds = {0, 0, 12, 6};
     },
     "the Source image's bounds (0, 0)-(12, 6) do not cover the render window (0, 0)-(12, 7)"},
    {"OutputShortOfTheWindow",
     [](TestHost& h) {
         h.faults.output.cropped = true;
         // Reaches past the window on the right and at the top, but lacks column 0.
         h.faults.output.croppedBounds = {1, 0, 13, 8};
     },
     "the Output image's bounds (1, 0)-(13, 8) do not cover the render window (0, 0)-(12, 7)"},
    {"SourceRowsTooShort",
     [](TestHost& h) {
         h.faults.source.wrongRowBytes = true;
         // The sign gives the direction of the rows, so the size counts: 8 bytes against 16 pixels
         // of 4 samples of 4 bytes, which is 256.
         h.faults.source.rowBytes = -8;
     },
     "the Source image's rows are -8 bytes apart, fewer than its 16 pixels take (256)"},
    {"OutputRowsOutOfAlignment",
     [](TestHost& h) {
         h.faults.output.wrongRowBytes = true;
         // Long enough for 14 pixels, which take 224 bytes, so the length check passes; but 226 is
         // not a multiple of 4, so rows would start in the middle of a sample.
         h.faults.output.rowBytes = -226;
     },
     "the Output image's samples are not aligned to their 4 bytes"},
};

INSTANTIATE_TEST_SUITE_P(Ofx, RenderFaults, ::testing::ValuesIn(kRenderFaults),
                         [](const ::testing::TestParamInfo<RenderFault>& fault) {
                             return std::string(fault.param.what);
                         });

// Images that really are what the plug-in cannot take, as a host may hand them over: of a depth
// it did not declare, with float rows a byte count apart that is no whole number of samples, or
// with no pixels at all.
TEST(RenderFaultsOfTheImages, AreRefusedWithNothingWritten) {
    struct Case {
        ImageSpec source;
        ImageSpec output;
        const char* message;
    };
    const OfxRectI bounds = {0, 0, 12, 7};
    const Case cases[] = {
        {{kOfxBitDepthHalf, kOfxImageComponentRGBA, bounds},
         {kOfxBitDepthHalf, kOfxImageComponentRGBA, bounds},
         "the Source image has pixel depth OfxBitDepthHalf"},
        {{kOfxBitDepthFloat, kOfxImageComponentRGB, bounds},
         {kOfxBitDepthFloat, kOfxImageComponentRGB, bounds, true, 2},
         "the Output image's samples are not aligned to their 4 bytes"},
        {{kOfxBitDepthByte, kOfxImageComponentRGBA, {0, 0, 0, 7}},
         {kOfxBitDepthByte, kOfxImageComponentRGBA, bounds},
         "the Source image's bounds (0, 0)-(0, 7) do not cover the render window (0, 0)-(12, 7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TestHost host;
        Binary binary(host, zqf::test::ofxBundle());
        Plugin& plugin = binary.plugin(zqf::test::kSoftClip.identifier);
        ASSERT_NO_FATAL_FAILURE(describeInFilter(plugin));
        HostImage source(c.source);
        HostImage output(c.output);
        {
            Instance instance(plugin, kFilter, &source);
            ASSERT_EQ(instance.create(), kOfxStatOK);
            RenderOptions options;
            options.window = kWindow;
            EXPECT_EQ(instance.render(options, output), kOfxStatFailed);
        }
        EXPECT_TRUE(output.untouchedOutside({0, 0, 0, 0}));
        ASSERT_EQ(host.log().messages.size(), 1u) << messages(host.log());
        EXPECT_NE(host.log().messages[0].text.find(c.message), std::string::npos)
            << messages(host.log());
        EXPECT_EQ(host.log().violations, std::vector<std::string>{});
    }
}

}  // namespace
