// What ZQF.ofx tells a host before any instance: its two plug-in records, each plug-in's
// descriptor, its clips in both contexts, and its parameters, held to what the AE module
// registers for the same effect.
#include "EmulatedHost.h"
#include "OfxSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace zqf::ofxhost;
using zqf::test::Edition;

using Strings = std::vector<std::string>;

// Reads what the OFX binary declares and compares it with fixed values and with what the AE module
// registers when it is set up in the same run. One test looks at the plug-in records alone, before
// any action is sent. The others share a fixture that loads one edition, describes it in both
// contexts and sets up its AE module, so each body reads finished descriptors and creates no
// instance. Parameters are checked twice: the last three against literals, the ones before them by
// walking the AE records in step with the OFX names.
TEST(OfxBinary, HoldsBothPluginsAtVersionThreeZero) {
    TestHost host;
    Binary binary(host, zqf::test::ofxBundle());
    EXPECT_FALSE(binary.exportsSetHost());
    ASSERT_EQ(binary.pluginCount(), 2);
    const Edition* editions[] = {&zqf::test::kClamp, &zqf::test::kSoftClip};
    for (int i = 0; i < 2; ++i) {
        const OfxPlugin& record = binary.plugin(i).record();
        EXPECT_STREQ(record.pluginIdentifier, editions[i]->identifier);
        EXPECT_STREQ(record.pluginApi, "OfxImageEffectPluginAPI");
        EXPECT_EQ(record.apiVersion, 1);
        EXPECT_EQ(record.pluginVersionMajor, 3u);
        EXPECT_EQ(record.pluginVersionMinor, 0u);
    }
    EXPECT_TRUE(host.log().violations.empty());
}

// The parameter is a pointer to an edition, so every test here runs once for each edition, on a
// host, binary and AE module made for that run.
class Described : public ::testing::TestWithParam<const Edition*> {
protected:
    // The order is the one OFX demands: load, then describe, then describe in each context. A
    // failed assertion here makes GoogleTest skip the test body, which is why the bodies read
    // descriptors without checking that they exist.
    void SetUp() override {
        ASSERT_EQ(plugin.load(), kOfxStatOK);
        ASSERT_EQ(plugin.describe(), kOfxStatOK);
        for (const char* context : {kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral}) {
            ASSERT_EQ(plugin.describeInContext(context), kOfxStatOK) << context;
        }
        ASSERT_EQ(ae.setUp(), PF_Err_NONE);
    }
    // Comparing with an empty list, rather than asking whether the log is empty, makes a failure
    // print the violations themselves.
    void TearDown() override { EXPECT_EQ(host.log().violations, Strings{}); }

    // Members are built in this order and each needs earlier ones: the edition supplies the
    // identifier and the AE module, the binary takes the host, and the plug-in is a reference into
    // the binary. Destruction runs in reverse, so the host outlives the binary and the AE module
    // outlives its AE host. Keep the order when adding members.
    const Edition& edition = *GetParam();
    TestHost host;
    Binary binary{host, zqf::test::ofxBundle()};
    Plugin& plugin = binary.plugin(edition.identifier);
    zqf::host::Module module{edition.aeModule};
    zqf::host::Host ae{module};
};

// The AE About text, "NAME v3.0" and the description, with the line break OFX hosts show.
TEST_P(Described, DeclaresWhatAHostShowsAndHowItRenders) {
    const PropertySet& d = plugin.descriptor().properties();
    EXPECT_EQ(d.getString(kOfxPropLabel), edition.name);
    EXPECT_EQ(d.getString(kOfxImageEffectPluginPropGrouping), "Quillonworks");
    EXPECT_EQ(d.ints(kOfxPropVersion), (std::vector<int>{3, 0}));
    EXPECT_EQ(d.getString(kOfxPropVersionLabel), "3.0");
    ASSERT_EQ(ae.about(), PF_Err_NONE);
    std::string about = ae.outData().return_msg;
    // Guards the next line, where a failed search would index far outside the string. Just the
    // first carriage return is replaced, so a second one in the AE text would make the comparison
    // fail.
    ASSERT_NE(about.find('\r'), std::string::npos);
    about[about.find('\r')] = '\n';
    EXPECT_EQ(d.getString(kOfxPropPluginDescription), about);

    EXPECT_EQ(d.strings(kOfxImageEffectPropSupportedContexts),
              (Strings{kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral}));
    EXPECT_EQ(d.strings(kOfxImageEffectPropSupportedPixelDepths),
              (Strings{kOfxBitDepthByte, kOfxBitDepthShort, kOfxBitDepthFloat}));
    EXPECT_EQ(d.getString(kOfxImageEffectPluginRenderThreadSafety), kOfxImageEffectRenderFullySafe);
    // Fully safe rendering lets a host run renders at the same time, even on one instance; zero
    // here tells it not to split a single frame among threads itself.
    EXPECT_EQ(d.getInt(kOfxImageEffectPluginPropHostFrameThreading), 0);
    EXPECT_EQ(d.getInt(kOfxImageEffectPluginPropSingleInstance), 0);
    EXPECT_EQ(d.getInt(kOfxImageEffectPropSupportsTiles), 1);
    EXPECT_EQ(d.getInt(kOfxImageEffectPropSupportsMultiResolution), 1);
    EXPECT_EQ(d.getInt(kOfxImageEffectPropTemporalClipAccess), 0);
    EXPECT_EQ(d.getInt(kOfxImageEffectPropSupportsMultipleClipDepths), 0);
}

// Source and Output take RGBA and RGB; the optional mask, Alpha and RGBA, in the filter context too
// for hosts that wire one there.
TEST_P(Described, TakesRgbaAndRgbOnSourceAndOutputAndAMaskInBothContexts) {
    for (const char* context : {kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral}) {
        SCOPED_TRACE(context);
        const Effect& effect = plugin.contextDescriptor(context);
        // The lists are compared as sequences, so an added, dropped or reordered clip fails.
        EXPECT_EQ(effect.clipNames(), (Strings{"Source", "Output", "Mask"}));
        for (const std::string& name : effect.clipNames()) {
            SCOPED_TRACE(name);
            const PropertySet& clip = effect.clip(name).properties();
            const bool mask = name == "Mask";
            // Order counts here too: alpha comes first for the mask, RGBA first for the other two.
            EXPECT_EQ(clip.strings(kOfxImageEffectPropSupportedComponents),
                      mask ? (Strings{kOfxImageComponentAlpha, kOfxImageComponentRGBA})
                           : (Strings{kOfxImageComponentRGBA, kOfxImageComponentRGB}));
            EXPECT_EQ(clip.getInt(kOfxImageClipPropOptional), mask ? 1 : 0);
            EXPECT_EQ(clip.getInt(kOfxImageClipPropIsMask), mask ? 1 : 0);
            EXPECT_EQ(clip.getInt(kOfxImageEffectPropSupportsTiles), 1);
            EXPECT_EQ(clip.getInt(kOfxImageEffectPropTemporalClipAccess), 0);
        }
    }
}

// After the module's parameters: how the source's alpha is read (a fact of the footage, so it
// does not animate), the mask's inversion and the mix, none in a group.
TEST_P(Described, AddsTheAlphaParametersAfterTheModules) {
    for (const char* context : {kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral}) {
        SCOPED_TRACE(context);
        const ParamSet& params = plugin.contextDescriptor(context).params();
        const Strings names = params.names();
        // Keeps the iterator arithmetic below from reaching before the start of a short list.
        ASSERT_GE(names.size(), 3u);
        EXPECT_EQ(Strings(names.end() - 3, names.end()),
                  (Strings{"sourceAlpha", "invertMask", "mix"}));
        const PropertySet& alpha = params.param("sourceAlpha").properties();
        EXPECT_EQ(alpha.getString(kOfxPropLabel), "Source Alpha");
        EXPECT_EQ(alpha.strings(kOfxParamPropChoiceOption),
                  (Strings{"From Host", "Premultiplied", "Straight"}));
        // An OFX choice default is an index from zero, so 0 selects "From Host".
        EXPECT_EQ(alpha.getInt(kOfxParamPropDefault), 0);
        EXPECT_EQ(alpha.getInt(kOfxParamPropAnimates), 0);
        const PropertySet& invert = params.param("invertMask").properties();
        EXPECT_EQ(invert.getString(kOfxPropLabel), "Invert Mask");
        EXPECT_EQ(invert.getInt(kOfxParamPropDefault), 0);
        const PropertySet& mix = params.param("mix").properties();
        EXPECT_EQ(mix.getString(kOfxPropLabel), "Mix");
        EXPECT_EQ(mix.getDouble(kOfxParamPropDefault), 1.0);
        EXPECT_EQ(mix.getDouble(kOfxParamPropMin), 0.0);
        EXPECT_EQ(mix.getDouble(kOfxParamPropMax), 1.0);
        for (const char* name : {"sourceAlpha", "invertMask", "mix"}) {
            // An empty parent means the parameter sits at the top level, outside any group.
            EXPECT_EQ(params.param(name).properties().getString(kOfxParamPropParent), "") << name;
        }
    }
}

// An unbounded side of an AE slider is an infinite float; OFX's is the largest double.
double ofxLimit(float aeLimit) {
    // Widening an infinite float gives an infinite double, which would not equal DBL_MAX, so both
    // infinities are mapped by sign: minus infinity becomes -DBL_MAX.
    if (std::isinf(aeLimit)) return aeLimit < 0 ? -DBL_MAX : DBL_MAX;
    // A finite float converts to double exactly, so the callers can compare without a tolerance.
    return aeLimit;
}

// The OFX parameters, in the order defined, are the AE module's records in order without the
// input layer and the group ends: the same names, kinds, defaults, ranges, choices and groups,
// each with a script name (its OFX name) and a hint, first among the OFX edition's.
TEST_P(Described, DefinesTheAeParametersInOrder) {
    for (const char* context : {kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral}) {
        SCOPED_TRACE(context);
        const ParamSet& params = plugin.contextDescriptor(context).params();
        const Strings names = params.names();
        // Counts OFX parameters while i counts AE records. The two drift apart because the input
        // layer, record 0, is skipped by starting at 1 and a group end uses up no OFX name. For
        // records input, group start, slider, group end, checkbox, the names used are 0 for the
        // group, 1 for the slider and 2 for the checkbox.
        std::size_t next = 0;
        // OFX name of the open group, or empty outside one. It is set after the group's own parent
        // has been checked, so a group is not expected to be its own parent. One name is held, not
        // a stack, so any group end returns to the top level.
        std::string group;
        for (std::size_t i = 1; i < ae.params().size(); ++i) {
            const PF_ParamDef& def = ae.params()[i];
            if (def.param_type == PF_Param_GROUP_END) {
                group.clear();
                continue;
            }
            // Fatal, because the next line would otherwise index past the names when OFX defines
            // too few.
            ASSERT_LT(next, names.size()) << def.name;
            const Param& param = params.param(names[next++]);
            const PropertySet& p = param.properties();
            SCOPED_TRACE(def.name);
            EXPECT_EQ(p.getString(kOfxPropLabel), def.name);
            EXPECT_EQ(p.getString(kOfxParamPropScriptName), param.name());
            // The whole name must match: a small letter first, then letters and digits.
            // "invertMask" passes; a space, an underscore or a leading capital fails.
            EXPECT_TRUE(std::regex_match(param.name(), std::regex("[a-z][A-Za-z0-9]*")));
            EXPECT_NE(p.getString(kOfxParamPropHint), "");
            EXPECT_EQ(p.getString(kOfxParamPropParent), group);
            switch (def.param_type) {
            case PF_Param_GROUP_START:
                EXPECT_EQ(param.type(), kOfxParamTypeGroup);
                // No AE group here starts collapsed.
                EXPECT_EQ(def.flags, PF_ParamFlag_NONE);
                EXPECT_EQ(p.getInt(kOfxParamPropGroupOpen), 1);
                group = param.name();
                break;
            case PF_Param_CHECKBOX:
                EXPECT_EQ(param.type(), kOfxParamTypeBoolean);
                // AE's default may be any nonzero value for on, while OFX's is compared as exactly
                // 1.
                EXPECT_EQ(p.getInt(kOfxParamPropDefault), def.u.bd.dephault ? 1 : 0);
                break;
            case PF_Param_POPUP: {
                EXPECT_EQ(param.type(), kOfxParamTypeChoice);
                // AE counts popup entries from 1 and OFX from 0, so an AE default of 1 must be 0
                // here.
                EXPECT_EQ(p.getInt(kOfxParamPropDefault), def.u.pd.dephault - 1);
                std::string choices;
                for (const std::string& option : p.strings(kOfxParamPropChoiceOption)) {
                    // Rebuilds AE's single string of entries: options A, B and C become "A|B|C",
                    // with no bar before the first.
                    choices += (choices.empty() ? "" : "|") + option;
                }
                EXPECT_EQ(choices, def.u.pd.u.namesptr);
                // The joined text alone cannot tell one option "A|B" from two options "A" and "B";
                // the count can.
                EXPECT_EQ(static_cast<int>(p.strings(kOfxParamPropChoiceOption).size()),
                          def.u.pd.num_choices);
                break;
            }
            case PF_Param_FLOAT_SLIDER: {
                const PF_FloatSliderDef& s = def.u.fs_d;
                EXPECT_EQ(param.type(), kOfxParamTypeDouble);
                EXPECT_EQ(p.getString(kOfxParamPropDoubleType), kOfxParamDoubleTypePlain);
                EXPECT_EQ(p.getDouble(kOfxParamPropDefault), s.dephault);
                EXPECT_EQ(p.getDouble(kOfxParamPropMin), ofxLimit(s.valid_min));
                EXPECT_EQ(p.getDouble(kOfxParamPropMax), ofxLimit(s.valid_max));
                // The slider's ends are compared as they stand, without ofxLimit, so they are
                // expected to be finite even where the valid range is not.
                EXPECT_EQ(p.getDouble(kOfxParamPropDisplayMin), s.slider_min);
                EXPECT_EQ(p.getDouble(kOfxParamPropDisplayMax), s.slider_max);
                EXPECT_EQ(p.getInt(kOfxParamPropDigits), s.precision);
                break;
            }
            default:
                // A kind of AE parameter that has no case above fails the test instead of passing
                // unchecked.
                ADD_FAILURE() << "an AE parameter of type " << def.param_type;
            }
        }
        // The alpha conventions' own three follow.
        EXPECT_EQ(next + 3, names.size());
    }
}

// The parameters are addresses of the two editions, so the name function can tell them apart by
// pointer. Its result ends the test name and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ofx, Described,
                         ::testing::Values(&zqf::test::kClamp, &zqf::test::kSoftClip),
                         [](const ::testing::TestParamInfo<const Edition*>& edition) {
                             return edition.param == &zqf::test::kClamp ? "Clamp" : "SoftClip";
                         });

}  // namespace
