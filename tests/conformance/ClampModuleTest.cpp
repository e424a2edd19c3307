// The clamp module driven through the emulated host: parameters, the smart-render pipeline and
// its faults, and the kernel at every depth.
#include "EmulatedHost.h"
#include "ModuleFiles.h"
#include "RenderOne.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using zqf::host::Host;
using zqf::host::Module;
using zqf::host::World;

// Used both as input and as expected output. NaN compares unequal to itself, so results holding it
// are checked with std::isnan, sameFloat or a byte comparison.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Indexes into host.params(). Record 0 is the layer, so the module's own records start at 1 and
// NUM_PARAMS is 12, layer included. The order must match the order of registration, which the
// first test checks through each record's id.
enum {
    COLOR_GROUP = 1,
    COLOR_ENABLE,
    RGB_MAX_TYPE,
    RGB_MIN,
    RGB_MAX,
    COLOR_GROUP_END,
    ALPHA_GROUP,
    ALPHA_ENABLE,
    ALPHA_MIN,
    ALPHA_MAX,
    ALPHA_GROUP_END,
    NUM_PARAMS
};

// The module is built on the first call and shared by every test that asks here, so an earlier
// test's global setup may already have run on it. A test that needs a module without global setup
// has to build its own.
const Module& clampModule() {
    static const Module module(zqf::test::moduleFile(ZQF_CLAMP_MODULE));
    return module;
}

// A host that has run global setup and parameter setup on the shared clamp module.
struct ClampHost : ::testing::Test {
    // googletest builds a new fixture for each test, so parameter values, armed faults and the
    // call log don't carry over, although the module does.
    Host host{clampModule()};
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a host
    // whose setup failed.
    void SetUp() override { ASSERT_EQ(host.setUp(), PF_Err_NONE); }
    void set(int index, double value) { host.params()[index].u.fs_d.value = value; }
    // The popup counts from 1 in the order of its names: 1 Lightness, 2 Luma, 3 RGB, 4 Value.
    void setMode(int mode) { host.params()[RGB_MAX_TYPE].u.pd.value = mode; }
    void setEnabled(int index, bool on) { host.params()[index].u.bd.value = on ? 1 : 0; }

    template <class Pixel>
    Pixel renderOne(const Pixel& in, int depth) {
        // The leading :: is needed: inside the class the plain name finds this two-argument member
        // and hides the free function that takes the host.
        return ::renderOne(host, in, depth);
    }
};

TEST(ClampParams, RegistersElevenRecordsWithEveryField) {
    Host host(clampModule());
    // A value no setup would give, so the check below passes only if parameter setup writes the
    // count itself.
    host.outData().num_params = -7;
    ASSERT_EQ(host.paramsSetup(), PF_Err_NONE);
    EXPECT_EQ(host.outData().num_params, NUM_PARAMS);
    const std::vector<PF_ParamDef>& p = host.params();
    ASSERT_EQ(p.size(), static_cast<std::size_t>(NUM_PARAMS));
    EXPECT_EQ(p[0].param_type, PF_Param_LAYER);

    struct Expected {
        int type;
        const char* name;
    };
    // Row 0 only keeps the table's index equal to the record's index. The loop below starts at 1,
    // so its null name is never compared.
    const Expected expected[NUM_PARAMS] = {
        {PF_Param_LAYER, nullptr},
        {PF_Param_GROUP_START, "Color Clamp"},
        {PF_Param_CHECKBOX, "Enable Color Clamp"},
        {PF_Param_POPUP, "RGB Max Type"},
        {PF_Param_FLOAT_SLIDER, "RGB Min"},
        {PF_Param_FLOAT_SLIDER, "RGB Max"},
        {PF_Param_GROUP_END, ""},
        {PF_Param_GROUP_START, "Alpha Clamp"},
        {PF_Param_CHECKBOX, "Enable Alpha Clamp"},
        {PF_Param_FLOAT_SLIDER, "Alpha Min"},
        {PF_Param_FLOAT_SLIDER, "Alpha Max"},
        {PF_Param_GROUP_END, ""},
    };
    for (int i = 1; i < NUM_PARAMS; ++i) {
        // The ids run from 1 to 11, equal to each record's position. The check-in log in the
        // render tests identifies records by these ids.
        EXPECT_EQ(p[i].uu.id, i);
        EXPECT_EQ(p[i].param_type, expected[i].type) << i;
        EXPECT_STREQ(p[i].name, expected[i].name) << i;
        EXPECT_EQ(p[i].flags, 0) << i;
        EXPECT_EQ(p[i].ui_flags, 0) << i;
    }

    EXPECT_EQ(p[COLOR_ENABLE].u.bd.value, 1);
    EXPECT_EQ(p[COLOR_ENABLE].u.bd.dephault, 1);
    EXPECT_STREQ(p[COLOR_ENABLE].u.bd.u.nameptr, "");
    EXPECT_EQ(p[ALPHA_ENABLE].u.bd.value, 0);
    EXPECT_EQ(p[ALPHA_ENABLE].u.bd.dephault, 0);
    EXPECT_STREQ(p[ALPHA_ENABLE].u.bd.u.nameptr, "");

    // The default is the last of the four choices, Value, because popup values count from 1.
    EXPECT_EQ(p[RGB_MAX_TYPE].u.pd.num_choices, 4);
    EXPECT_EQ(p[RGB_MAX_TYPE].u.pd.dephault, 4);
    EXPECT_EQ(p[RGB_MAX_TYPE].u.pd.value, 4);
    EXPECT_STREQ(p[RGB_MAX_TYPE].u.pd.u.namesptr, "Lightness|Luma|RGB|Value");

    const float inf = std::numeric_limits<float>::infinity();
    // The slider's track spans 0 to 1 while the valid range is unbounded, so limits such as -3 or
    // 4 are legal values that the kernel has to handle.
    for (int i : {RGB_MIN, RGB_MAX, ALPHA_MIN, ALPHA_MAX}) {
        const PF_FloatSliderDef& s = p[i].u.fs_d;
        const double dephault = (i == RGB_MAX || i == ALPHA_MAX) ? 1.0 : 0.0;
        EXPECT_EQ(s.value, dephault) << i;
        EXPECT_EQ(s.dephault, static_cast<float>(dephault)) << i;
        EXPECT_EQ(s.valid_min, -inf) << i;
        EXPECT_EQ(s.valid_max, inf) << i;
        EXPECT_EQ(s.slider_min, 0.0f) << i;
        EXPECT_EQ(s.slider_max, 1.0f) << i;
        EXPECT_EQ(s.precision, 2) << i;
        EXPECT_EQ(s.display_flags, 0) << i;
        EXPECT_EQ(s.fs_flags, 0) << i;
        EXPECT_EQ(s.curve_tolerance, 0.05f) << i;
        EXPECT_STREQ(s.value_desc, "") << i;
        EXPECT_EQ(s.useExponent, 0) << i;
        EXPECT_EQ(s.exponent, 0.0f) << i;
    }
}

TEST(ClampParams, AFailingAddParamEndsSetupWithItsError) {
    Host host(clampModule());
    // This fault counts calls from 1. The first two calls add records 1 and 2 and the third fails,
    // which leaves three records with the layer.
    host.faults_.addParamFailsOnCall = 3;
    host.faults_.error = PF_Err_OUT_OF_MEMORY;
    host.outData().num_params = 99;
    EXPECT_EQ(host.paramsSetup(), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(host.log().addParamCalls, 3);
    ASSERT_EQ(host.params().size(), 3u);
    EXPECT_STREQ(host.params()[1].name, "Color Clamp");
    EXPECT_STREQ(host.params()[2].name, "Enable Color Clamp");
    // The count still holds the 99 put there above: setup writes it only once every record has
    // been added.
    EXPECT_EQ(host.outData().num_params, 99);
}

struct MergeCase {
    PF_LRect destination;
    PF_LRect source;
    PF_LRect merged;
};

// Compares field by field, edge for edge, so two empty rectangles with different edges count as
// different. The last merge case relies on that.
bool sameRect(const PF_LRect& a, const PF_LRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(ClampHost, PreRenderRequestsTheInputAndMergesItsRectangles) {
    // An empty destination takes the source as it is. Otherwise the result is the union: in the
    // second case left is min(0, 50) = 0, top min(0, -10) = -10, right max(100, 150) = 150 and
    // bottom max(100, 90) = 100. An empty source leaves a filled destination alone. In the last
    // case both are empty, since 7 to 3 is inverted, and the source still replaces the
    // destination, so the destination's emptiness decides first.
    const MergeCase cases[] = {
        {{0, 0, 0, 0}, {10, 20, 110, 220}, {10, 20, 110, 220}},
        {{0, 0, 100, 100}, {50, -10, 150, 90}, {0, -10, 150, 100}},
        {{0, 0, 100, 100}, {5, 5, 5, 50}, {0, 0, 100, 100}},
        {{7, 7, 3, 9}, {5, 5, 5, 50}, {5, 5, 5, 50}},
    };
    for (const MergeCase& c : cases) {
        host.layerCheckout_.result_rect = c.source;
        host.layerCheckout_.max_result_rect = c.source;
        PF_PreRenderOutput output = PF_PreRenderOutput();
        // The output is filled beforehand because the module merges into what it finds there
        // rather than overwriting it.
        output.result_rect = c.destination;
        output.max_result_rect = c.destination;
        const PF_LRect request = {1, 2, 30, 40};
        EXPECT_EQ(host.smartPreRender(request, output, 32), PF_Err_NONE);
        EXPECT_TRUE(sameRect(output.result_rect, c.merged));
        EXPECT_TRUE(sameRect(output.max_result_rect, c.merged));
        EXPECT_EQ(output.flags, 0);
        EXPECT_EQ(output.pre_render_data, nullptr);
        // The host's request must reach the layer checkout unchanged, with all four channels asked
        // for.
        EXPECT_TRUE(sameRect(host.log().lastRequest.rect, request));
        EXPECT_EQ(host.log().lastRequest.channel_mask, PF_ChannelMask_ARGB);
    }
    // One host serves all four cases, so this is one layer checkout for each pre-render.
    EXPECT_EQ(host.log().layerCheckouts, 4);
}

TEST_F(ClampHost, PreRenderReturnsTheCheckoutErrorAfterMerging) {
    host.faults_.checkoutLayerError = PF_Err_OUT_OF_MEMORY;
    PF_PreRenderOutput output = PF_PreRenderOutput();
    // A filled rectangle to start from, so the check below can tell that a failing checkout leaves
    // it standing.
    output.result_rect = PF_LRect{0, 0, 100, 100};
    EXPECT_EQ(host.smartPreRender(PF_LRect{0, 0, 10, 10}, output, 8), PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(sameRect(output.result_rect, PF_LRect{0, 0, 100, 100}));
}

// A float frame whose every pixel is (alpha 0.5, red 2, green -1, blue 0.25).
World floatFrame(int width, int height, std::size_t padding = 0) {
    // Red lies above the default maximum, green below the default minimum and blue between them,
    // so the default clamp has to change the frame. By value, red 2 gives a factor of 0.5: red
    // becomes 1, green goes to -0.5 and is lifted to 0, and blue becomes 0.125.
    World w(width, height, 32, padding);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            w.at<PF_PixelFloat>(x, y) = PF_PixelFloat{0.5f, 2.0f, -1.0f, 0.25f};
    return w;
}

TEST_F(ClampHost, AFailedParameterCheckoutStillRendersWithZeroRecordsAndChecksAllIn) {
    host.faults_.checkoutParamFailsAt = 3;
    host.faults_.error = PF_Err_INVALID_INDEX;
    World in = floatFrame(5, 3), out(5, 3, 32);
    // The error is returned, yet the frame is rendered all the same, as the pixel checks below
    // show.
    EXPECT_EQ(host.smartRender(in, out, 32), PF_Err_INVALID_INDEX);
    // Checking out stops at the failing index 3, but check-in still covers all twelve records, so
    // whatever was checked out is given back.
    EXPECT_EQ(host.log().checkedOut, (std::vector<int>{0, 1, 2, 3}));
    // Records 0 to 2 come back with their ids; 3 to 11 are the zeroed ones.
    EXPECT_EQ(host.log().checkedIn, (std::vector<int>{0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Colour on, mode from a zero record: no maximum, the zero minimum lifts negatives to 0.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const PF_PixelFloat& p = out.at<PF_PixelFloat>(x, y);
            // The alpha switch is among the zeroed records, so the alpha clamp is off and alpha
            // passes through.
            EXPECT_EQ(p.alpha, 0.5f);
            EXPECT_EQ(p.red, 2.0f);
            EXPECT_EQ(p.green, 0.0f);
            EXPECT_EQ(p.blue, 0.25f);
        }
}

TEST_F(ClampHost, TheFirstErrorWins) {
    World in = floatFrame(2, 2), out(2, 2, 32);
    // A failing check-in must not cut the loop short: the log still has to show all twelve, and
    // the render returns the error.
    host.faults_.checkinParamFailsAt = 5;
    host.faults_.error = PF_Err_INTERNAL_STRUCT_DAMAGED;
    EXPECT_EQ(host.smartRender(in, out, 32), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(host.log().checkedIn.size(), static_cast<std::size_t>(NUM_PARAMS));

    // A second host starts with an empty log and no armed faults, so its count of twelve check-ins
    // isn't added to the first host's.
    Host second(clampModule());
    ASSERT_EQ(second.setUp(), PF_Err_NONE);
    second.faults_.checkoutParamFailsAt = 2;
    second.faults_.checkinParamFailsAt = 0;
    second.faults_.error = PF_Err_INVALID_INDEX;
    EXPECT_EQ(second.smartRender(in, out, 32), PF_Err_INVALID_INDEX);
    EXPECT_EQ(second.log().checkedIn.size(), static_cast<std::size_t>(NUM_PARAMS));
}

TEST_F(ClampHost, MissingWorldsEndTheRenderBeforeAnyParameter) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*arm)(zqf::host::Faults&);
        PF_Err result;
        int outputCheckouts;
    };
    // A null world ends the render quietly with no error, and only after both worlds were asked
    // for. An error while fetching the input returns at once, so the output is never checked out
    // and its count is 0.
    const Case cases[] = {
        {"null input", [](zqf::host::Faults& f) { f.nullInputWorld = true; }, PF_Err_NONE, 1},
        {"null output", [](zqf::host::Faults& f) { f.nullOutputWorld = true; }, PF_Err_NONE, 1},
        {"input error", [](zqf::host::Faults& f) { f.layerPixelsError = PF_Err_OUT_OF_MEMORY; },
         PF_Err_OUT_OF_MEMORY, 0},
        {"output error", [](zqf::host::Faults& f) { f.outputError = PF_Err_OUT_OF_MEMORY; },
         PF_Err_OUT_OF_MEMORY, 1},
    };
    for (const Case& c : cases) {
        // Each case needs its own host, because an armed fault would stay set for the cases after
        // it.
        Host fresh(clampModule());
        ASSERT_EQ(fresh.setUp(), PF_Err_NONE);
        c.arm(fresh.faults_);
        World in = floatFrame(3, 3), out(3, 3, 32);
        const std::vector<std::uint8_t> before = out.bytes();
        EXPECT_EQ(fresh.smartRender(in, out, 32), c.result) << c.what;
        EXPECT_EQ(fresh.log().outputCheckouts, c.outputCheckouts) << c.what;
        EXPECT_TRUE(fresh.log().checkedOut.empty()) << c.what;
        EXPECT_TRUE(fresh.log().checkedIn.empty()) << c.what;
        EXPECT_EQ(out.bytes(), before) << c.what;
    }
}

struct KernelCase {
    const char* what;
    int mode;
    float rgbMin, rgbMax;
    PF_PixelFloat in;
    PF_PixelFloat out;
};

// Treats two NaNs as equal, which == would not. Zeros of either sign also count as equal, so tests
// that care about the sign compare bytes instead.
bool sameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

TEST_F(ClampHost, FloatFramesFollowThePixelRules) {
    // The three scaling modes divide the maximum by a measure of the colour. For "value" it is the
    // largest channel, 2, so all channels halve. For "lightness" it is (3 + 1) / 2 = 2, which
    // leaves red at 1.5, above the maximum. The minimum comes after the maximum and wins: with
    // limits 0.6 and 0.4, 9 drops to 0.4 and is then lifted to 0.6. A NaN channel becomes the
    // maximum in "rgb", but in "value" it passes through and no scaling happens here.
    const KernelCase cases[] = {
        {"value", 4, 0, 1, {0.7f, 2.0f, 1.0f, 0.5f}, {0.7f, 1.0f, 0.5f, 0.25f}},
        {"rgb", 3, 0, 1, {0.7f, 2.0f, 1.0f, 0.5f}, {0.7f, 1.0f, 1.0f, 0.5f}},
        {"lightness", 1, 0, 1, {1, 3.0f, 1.0f, 2.0f}, {1, 1.5f, 0.5f, 1.0f}},
        {"luma", 2, 0, 1, {1, 2.0f, 2.0f, 2.0f}, {1, 1.0f, 1.0f, 1.0f}},
        {"negative minimum", 4, -0.5f, 1, {1, -0.8f, -0.2f, 0.1f}, {1, -0.5f, -0.2f, 0.1f}},
        {"minimum over maximum", 3, 0.6f, 0.4f, {1, 0.1f, 0.5f, 9.0f}, {1, 0.6f, 0.6f, 0.6f}},
        {"nan in rgb", 3, 0, 1, {kNaN, kNaN, 0.5f, 0.5f}, {kNaN, 1.0f, 0.5f, 0.5f}},
        {"nan in value", 4, 0, 1, {1, 0.5f, kNaN, 0.5f}, {1, 0.5f, kNaN, 0.5f}},
    };
    for (const KernelCase& c : cases) {
        // The cases share one host, so each must set the mode and both limits or it would inherit
        // those of the case before.
        setMode(c.mode);
        set(RGB_MIN, c.rgbMin);
        set(RGB_MAX, c.rgbMax);
        World in(3, 2, 32), out(3, 2, 32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) in.at<PF_PixelFloat>(x, y) = c.in;
        // A copy of the input's bytes, to show that rendering writes only to the output world.
        const std::vector<std::uint8_t> input = in.bytes();
        ASSERT_EQ(host.renderFrame(in, out, 32), PF_Err_NONE) << c.what;
        EXPECT_EQ(in.bytes(), input) << c.what;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const PF_PixelFloat& p = out.at<PF_PixelFloat>(x, y);
                EXPECT_TRUE(sameFloat(p.alpha, c.out.alpha)) << c.what;
                EXPECT_TRUE(sameFloat(p.red, c.out.red)) << c.what << " red " << p.red;
                EXPECT_TRUE(sameFloat(p.green, c.out.green)) << c.what << " green " << p.green;
                EXPECT_TRUE(sameFloat(p.blue, c.out.blue)) << c.what << " blue " << p.blue;
            }
    }
}

// Every popup value a host can hold, the extremes of its 32-bit record included, and the rule it
// selects: a value outside the four choices applies no colour maximum, only the minimum. One pixel
// fills a frame of vectors and tails at each depth; minimum 0.125, maximum 0.25, alpha clamp off.
TEST_F(ClampHost, EveryPopupValueTakesItsRuleAtEveryDepth) {
    // These name the rows of the three result tables below, and RULES gives their size, so the
    // rows must keep this order.
    enum { NO_MAXIMUM, BY_LIGHTNESS, BY_LUMA, BY_RGB, BY_VALUE, RULES };
    const struct {
        A_long popup;
        int rule;
    } popups[] = {{std::numeric_limits<A_long>::min(), NO_MAXIMUM},
                  {std::numeric_limits<A_long>::min() + 1, NO_MAXIMUM},
                  {-1, NO_MAXIMUM},
                  {0, NO_MAXIMUM},
                  {1, BY_LIGHTNESS},
                  {2, BY_LUMA},
                  {3, BY_RGB},
                  {4, BY_VALUE},
                  {5, NO_MAXIMUM},
                  {std::numeric_limits<A_long>::max(), NO_MAXIMUM}};
    // Working colour (1, 0.75, 0): lightness 0.5 scales by 0.5 and value 1 by 0.25; the luma
    // factor is formed from the Rec. 709 weights in the kernel's order. The minimum then lifts
    // blue, and green where it fell below.
    const float luma = (0.75f * 0.7152f + 1.0f * 0.2126f) + 0.0f * 0.0722f;
    // Luma is 0.5364 + 0.2126 = 0.749, so the factor is about 0.3338. Adding in another order
    // could round differently in the last bit.
    const float k = 0.25f / luma;
    // 192 stands close to 0.75 of 255. Halving by lightness gives 127.5, rounded up to 128, and
    // 96; the value rule quarters to 63.75, rounded to 64, and 48. The minimum is 0.125 * 255 =
    // 31.875, stored as 32.
    const PF_Pixel in8 = {77, 255, 192, 0};
    const PF_Pixel out8[RULES] = {{77, 255, 192, 32},
                                  {77, 128, 96, 32},
                                  {77, 85, 64, 32},
                                  {77, 64, 64, 32},
                                  {77, 64, 48, 32}};
    // White is 32768 at this depth, so the limits fall on whole numbers: 4096 for the minimum and
    // 8192 for the maximum. Luma gives 32768 * 0.3338, which rounds to 10937.
    const PF_Pixel16 in16 = {1234, 32768, 24576, 0};
    const PF_Pixel16 out16[RULES] = {{1234, 32768, 24576, 4096},
                                     {1234, 16384, 12288, 4096},
                                     {1234, 10937, 8203, 4096},
                                     {1234, 8192, 8192, 4096},
                                     {1234, 8192, 6144, 4096}};
    const PF_PixelFloat in32 = {0.5f, 1.0f, 0.75f, 0.0f};
    const PF_PixelFloat out32[RULES] = {{0.5f, 1.0f, 0.75f, 0.125f},
                                        {0.5f, 0.5f, 0.375f, 0.125f},
                                        {0.5f, k, 0.75f * k, 0.125f},
                                        {0.5f, 0.25f, 0.25f, 0.125f},
                                        {0.5f, 0.25f, 0.1875f, 0.125f}};
    set(RGB_MIN, 0.125);
    set(RGB_MAX, 0.25);
    for (const auto& p : popups) {
        // The checks run inside helpers shared by all the cases, so the trace is what ties a
        // failure to its popup value.
        SCOPED_TRACE(::testing::Message() << "popup " << p.popup);
        setMode(p.popup);
        expectChannels(renderUniform(host, in8, 8), out8[p.rule], 8);
        expectChannels(renderUniform(host, in16, 16), out16[p.rule], 16);
        expectChannels(renderUniform(host, in32, 32), out32[p.rule], 32);
    }
}

TEST_F(ClampHost, AlphaLimitsApplyWhenEnabled) {
    setEnabled(COLOR_ENABLE, false);
    setEnabled(ALPHA_ENABLE, true);
    set(ALPHA_MIN, 0.8);
    set(ALPHA_MAX, 0.6);
    World in(4, 1, 32), out(4, 1, 32);
    // With the minimum 0.8 above the maximum 0.6, the maximum is applied last and wins, the
    // reverse of the colour clamp: -1 is lifted to 0.8 and then cut to 0.6, and 0.7 goes the same
    // way. NaN stays NaN.
    const float alphas[] = {-1.0f, 0.7f, 5.0f, kNaN};
    for (int x = 0; x < 4; ++x)
        in.at<PF_PixelFloat>(x, 0) = PF_PixelFloat{alphas[x], 3.0f, -2.0f, kNaN};
    ASSERT_EQ(host.renderFrame(in, out, 32), PF_Err_NONE);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(out.at<PF_PixelFloat>(x, 0).alpha, 0.6f);
    EXPECT_TRUE(std::isnan(out.at<PF_PixelFloat>(3, 0).alpha));
    // With the colour clamp off, red and green keep values outside 0 to 1.
    EXPECT_EQ(out.at<PF_PixelFloat>(0, 0).red, 3.0f);
    EXPECT_EQ(out.at<PF_PixelFloat>(0, 0).green, -2.0f);
}

// Both clamps off: 8 and 16 bits come back as they went in (16-bit values above white saturate),
// 32 bits bit for bit.
TEST_F(ClampHost, BothClampsOffIsTheIdentityAtEveryDepth) {
    // The alpha clamp is off by default, so this one switch turns both off.
    setEnabled(COLOR_ENABLE, false);
    World in8(256, 1, 8, 3), out8(256, 1, 8, 3);
    // Alpha, red and green each run through all 256 codes, so the trip to float and back is
    // checked for every 8-bit value.
    for (int x = 0; x < 256; ++x) {
        const A_u_char v = static_cast<A_u_char>(x);
        in8.at<PF_Pixel>(x, 0) =
            PF_Pixel{v, static_cast<A_u_char>(255 - x), v, static_cast<A_u_char>(x / 2)};
    }
    ASSERT_EQ(host.renderFrame(in8, out8, 8), PF_Err_NONE);
    for (int x = 0; x < 256; ++x) {
        EXPECT_EQ(std::memcmp(&in8.at<PF_Pixel>(x, 0), &out8.at<PF_Pixel>(x, 0), sizeof(PF_Pixel)),
                  0)
            << x;
    }

    World in16(1024, 2, 16), out16(1024, 2, 16);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 1024; ++x) {
            // Steps of 64, shifted by 32 in the second row, run from 0 to 65504. White is reached
            // at x = 512 in the first row, so both halves of the range are covered.
            const A_u_short v = static_cast<A_u_short>(x * 64 + y * 32);
            in16.at<PF_Pixel16>(x, y) = PF_Pixel16{v, v, static_cast<A_u_short>(v / 2), 7};
        }
    ASSERT_EQ(host.renderFrame(in16, out16, 16), PF_Err_NONE);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 1024; ++x) {
            const PF_Pixel16& a = in16.at<PF_Pixel16>(x, y);
            const PF_Pixel16& b = out16.at<PF_Pixel16>(x, y);
            // Saturation happens on storing and needs no clamp to be enabled. Green is v / 2, at
            // most 32752, so it never reaches the limit.
            const auto sat = [](A_u_short v) { return v > 32768 ? 32768 : v; };
            EXPECT_EQ(b.alpha, sat(a.alpha));
            EXPECT_EQ(b.red, sat(a.red));
            EXPECT_EQ(b.green, sat(a.green));
            EXPECT_EQ(b.blue, 7);
        }

    World in32(4, 1, 32), out32(4, 1, 32);
    // Rotating the four values puts each of them in every channel once.
    const float odd[] = {kNaN, -0.0f, std::numeric_limits<float>::denorm_min(), 1e30f};
    for (int x = 0; x < 4; ++x)
        in32.at<PF_PixelFloat>(x, 0) =
            PF_PixelFloat{odd[x], odd[(x + 1) % 4], odd[(x + 2) % 4], odd[(x + 3) % 4]};
    ASSERT_EQ(host.renderFrame(in32, out32, 32), PF_Err_NONE);
    // Bytes are compared because == would reject an unchanged NaN and accept -0 turned into 0.
    EXPECT_EQ(std::memcmp(in32.pixel(0, 0), out32.pixel(0, 0), 4 * sizeof(PF_PixelFloat)), 0);
}

TEST_F(ClampHost, EightAndSixteenBitsRoundHalfUpAndSaturate) {
    setMode(3);
    set(RGB_MAX, 0.5);
    const PF_Pixel p8 = renderOne(PF_Pixel{10, 255, 100, 0}, 8);
    EXPECT_EQ(p8.alpha, 10);
    // 0.5 * 255 is 127.5, which rounds up to 128; 100 lies under the maximum and stays.
    EXPECT_EQ(p8.red, 128);
    EXPECT_EQ(p8.green, 100);
    EXPECT_EQ(p8.blue, 0);

    set(RGB_MIN, -3.0);
    set(RGB_MAX, 4.0);
    const PF_Pixel16 p16 = renderOne(PF_Pixel16{40000, 32768, 16384, 0}, 16);
    // Limits of -3 and 4 change nothing here, so the drop from 40000 to 32768 comes from the
    // 16-bit store alone, with the alpha clamp off.
    EXPECT_EQ(p16.alpha, 32768);
    EXPECT_EQ(p16.red, 32768);
    EXPECT_EQ(p16.green, 16384);
    EXPECT_EQ(p16.blue, 0);
}

TEST_F(ClampHost, DefaultsScaleEightBitHighlightsByValue) {
    set(RGB_MAX, 0.5);
    // Value 1.0 over a maximum of 0.5: every channel halves, rounded half up.
    const PF_Pixel p = renderOne(PF_Pixel{200, 255, 102, 51}, 8);
    EXPECT_EQ(p.alpha, 200);
    // The mode is left at its default, Value. 255 halves to 127.5 and 51 to 25.5, which round up
    // to 128 and 26, while 102 halves exactly to 51.
    EXPECT_EQ(p.red, 128);
    EXPECT_EQ(p.green, 51);
    EXPECT_EQ(p.blue, 26);
}

TEST_F(ClampHost, AnUnsupportedDepthLeavesTheOutputAlone) {
    World in(4, 4, 64), out(4, 4, 64);
    // Input and output get different fill bytes, so a plain copy of the input would show up as
    // well.
    std::memset(in.bytes().data(), 0x5A, in.bytes().size());
    std::memset(out.bytes().data(), 0xC3, out.bytes().size());
    const std::vector<std::uint8_t> before = out.bytes();
    EXPECT_EQ(host.renderFrame(in, out, 64), PF_Err_NONE);
    EXPECT_EQ(out.bytes(), before);
}

// Row padding, a frame of fewer rows than workers, and an output world smaller than the input:
// only the pixels both worlds hold are written, never the padding or anything past an edge.
TEST_F(ClampHost, WritesOnlyThePixelsBothWorldsHold) {
    // Each row gives the input's width and height, then the output's. In the second, a 9 by 5
    // input meets a 4 by 2 output.
    const int sizes[][4] = {{7, 1, 7, 1}, {9, 5, 4, 2}, {3, 6, 3, 6}};
    for (const auto& s : sizes) {
        // The paddings differ, 12 and 20 bytes, so the two strides do too: 124 and 132 bytes for a
        // width of 7. Each world must be walked by its own stride.
        World in = floatFrame(s[0], s[1], 12);
        World out(s[2], s[3], 32, 20);
        std::memset(out.bytes().data(), 0xEE, out.bytes().size());
        ASSERT_EQ(host.renderFrame(in, out, 32), PF_Err_NONE);
        for (int y = 0; y < s[3]; ++y) {
            for (int x = 0; x < s[2]; ++x) {
                EXPECT_EQ(out.at<PF_PixelFloat>(x, y).red, 1.0f) << x << "," << y;
                EXPECT_EQ(out.at<PF_PixelFloat>(x, y).green, 0.0f) << x << "," << y;
            }
            // One column past the last pixel is the address of the row's first padding byte.
            const std::uint8_t* padding = out.pixel(s[2], y);
            for (int b = 0; b < 20; ++b) EXPECT_EQ(padding[b], 0xEE) << "row " << y;
        }
    }
}

TEST(ClampDiagnosticFill, StandsInWhenGlobalSetupNeverRan) {
    // A Module of its own is needed, since other tests run global setup on the shared one. Only
    // parameter setup is sent below.
    const Module fresh(zqf::test::moduleFile(ZQF_CLAMP_MODULE), true);
    Host host(fresh);
    ASSERT_EQ(host.paramsSetup(), PF_Err_NONE);

    World in8(2, 3, 8), out8(2, 3, 8);
    // The fill keeps alpha, sets red to white and puts the mean of the three colours in green and
    // blue: (10 + 20 + 31) / 3 is 20.33, stored as 20.
    in8.at<PF_Pixel>(1, 2) = PF_Pixel{200, 10, 20, 31};
    ASSERT_EQ(host.renderFrame(in8, out8, 8), PF_Err_NONE);
    const PF_Pixel p8 = out8.at<PF_Pixel>(1, 2);
    EXPECT_EQ(p8.alpha, 200);
    EXPECT_EQ(p8.red, 255);
    EXPECT_EQ(p8.green, 20);
    EXPECT_EQ(p8.blue, 20);

    // The sum 65535 + 65535 + 65534 = 196604 doesn't fit in 16 bits, and its third, 65534.67, is
    // cut to 65534 rather than rounded. Alpha stays at 65535, so this path doesn't saturate as the
    // clamp does.
    const PF_Pixel16 p16 = renderOne(host, PF_Pixel16{65535, 65535, 65535, 65534}, 16);
    EXPECT_EQ(p16.alpha, 65535);
    EXPECT_EQ(p16.red, 32768);
    EXPECT_EQ(p16.green, 65534);
    EXPECT_EQ(p16.blue, 65534);

    const PF_PixelFloat in32 = {kNaN, 0.1f, 0.2f, 0.3f};
    const PF_PixelFloat p32 = renderOne(host, in32, 32);
    EXPECT_EQ(std::memcmp(&p32.alpha, &in32.alpha, sizeof(float)), 0);
    EXPECT_EQ(p32.red, 1.0f);
    // The sum starts from blue, then adds green and red, and is multiplied by a float third. The
    // comparison is exact, so order and constant must match the module's.
    EXPECT_EQ(p32.green, ((0.3f + 0.2f) + 0.1f) * 0.33333334f);
    EXPECT_EQ(p32.blue, p32.green);

    World inOdd(2, 2, 64), outOdd(2, 2, 64);
    std::memset(outOdd.bytes().data(), 0x11, outOdd.bytes().size());
    const std::vector<std::uint8_t> before = outOdd.bytes();
    ASSERT_EQ(host.renderFrame(inOdd, outOdd, 64), PF_Err_NONE);
    EXPECT_EQ(outOdd.bytes(), before);
}

}  // namespace
