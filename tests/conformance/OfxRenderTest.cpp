// ZQF.ofx's pixels held to the AE module's: both effects at a table of settings each, at 8 bits,
// 16 bits and float, RGBA and RGB, over random and special channel values (NaN, infinities,
// negatives, denormals, values above white), rendered in tiles on several host threads from a
// source larger than the render window into an output larger than it, their rows running opposite
// ways in memory. 8-bit and float channels equal the AE module's bit for bit; 16-bit ones (white
// 65535) equal the AE module's float result for the channel times the single-precision
// reciprocal of 65535, back times 65535 plus 0.5, limited to 0..65535, the fraction cut off.
#include "OfxSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace zqf::ofxhost;
using zqf::test::Edition;
using zqf::test::kClamp;
using zqf::test::kSoftClip;
using zqf::test::Pixel8;
using zqf::test::PixelFloat;
using zqf::test::Setting;
using Pixel16 = std::array<std::uint16_t, 4>;

const int kWidth = 41;
const int kHeight = 23;
const OfxRectI kWindow = {5, -7, 5 + kWidth, -7 + kHeight};
const OfxRectI kSourceBounds = {1, -9, 50, 19};
const OfxRectI kOutputBounds = {4, -8, 47, 17};

struct SettingsCase {
    const Edition* edition;
    const char* what;
    std::vector<Setting> settings;
};

// Every measure of each effect, limits inside and outside their ranges, and values a host may
// hand over outside them.
const SettingsCase kSettings[] = {
    {&kClamp, "ClampDefaults", {}},
    {&kClamp, "ClampLightness", {{"RGB Max Type", 1}, {"RGB Min", 0.1}, {"RGB Max", 0.8}}},
    {&kClamp, "ClampLuma", {{"RGB Max Type", 2}, {"RGB Min", 0.1}, {"RGB Max", 0.8}}},
    {&kClamp, "ClampRgb", {{"RGB Max Type", 3}, {"RGB Min", -0.5}, {"RGB Max", 0.6}}},
    {&kClamp, "ClampValueAboveOne", {{"RGB Max Type", 4}, {"RGB Max", 2.5}}},
    {&kClamp, "ClampMinAboveMax", {{"RGB Max Type", 3}, {"RGB Min", 0.9}, {"RGB Max", 0.2}}},
    {&kClamp, "ClampAlphaToo", {{"Enable Alpha Clamp", 1}, {"Alpha Min", 0.2}, {"Alpha Max", 0.7}}},
    {&kClamp,
     "ClampAlphaAlone",
     {{"Enable Color Clamp", 0}, {"Enable Alpha Clamp", 1}, {"Alpha Max", 0.5}}},
    {&kClamp, "ClampChoiceOutOfRange", {{"RGB Max Type", 7}}},
    {&kSoftClip, "SoftClipDefaults", {}},
    {&kSoftClip, "SoftClipLightness", {{"Mode", 1}}},
    {&kSoftClip, "SoftClipLuma", {{"Mode", 2}, {"Maximum", 2}, {"Knee Sharpness", 0.25}}},
    {&kSoftClip, "SoftClipRgb", {{"Mode", 3}, {"Maximum", 0.75}, {"Knee Sharpness", 0.9}}},
    {&kSoftClip, "SoftClipHardKnee", {{"Knee Sharpness", 1}}},
    {&kSoftClip, "SoftClipSoftestKnee", {{"Knee Sharpness", 0}, {"Maximum", 4}}},
    {&kSoftClip, "SoftClipZeroMaximum", {{"Maximum", 0}}},
    {&kSoftClip, "SoftClipKneeOutOfRange", {{"Knee Sharpness", 1.5}}},
    {&kSoftClip, "SoftClipChoiceOutOfRange", {{"Mode", 0}}},
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.what; }

const std::size_t kPixelCount = kWidth * kHeight;

std::vector<PixelFloat> floatPixels() {
    const float inf = std::numeric_limits<float>::infinity();
    const float special[] = {
        0.0f,  -0.0f, 1.0f, 0.5f,   0.999f,  1.0001f, 2.0f,    6.5f,          100.0f,        -0.25f,
        -3.0f, inf,   -inf, 1e-40f, -1e-40f, FLT_MAX, FLT_MIN, std::nanf(""), -std::nanf("")};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-0.5f, 4.5f);
    std::uniform_int_distribution<std::size_t> pick(0, 4 * (sizeof special / sizeof *special));
    std::vector<PixelFloat> pixels(kPixelCount);
    for (PixelFloat& p : pixels) {
        for (float& c : p) {
            const std::size_t i = pick(random);
            c = i < sizeof special / sizeof *special ? special[i] : value(random);
        }
    }
    return pixels;
}

// Each channel runs through all 256 values in the first 256 pixels, the rest at random.
std::vector<Pixel8> bytePixels() {
    std::mt19937 random(8);
    std::uniform_int_distribution<int> value(0, 255);
    std::vector<Pixel8> pixels(kPixelCount);
    for (std::size_t k = 0; k < kPixelCount; ++k) {
        for (std::size_t c = 0; c < 4; ++c) {
            pixels[k][c] = static_cast<std::uint8_t>(k < 256 ? (k + 85 * c) % 256 : value(random));
        }
    }
    return pixels;
}

std::vector<Pixel16> shortPixels() {
    const std::uint16_t special[] = {0,   1,     2,     127,   128,   255,
                                     256, 32767, 32768, 32769, 65534, 65535};
    std::mt19937 random(16);
    std::uniform_int_distribution<int> value(0, 65535);
    std::uniform_int_distribution<std::size_t> pick(0, 2 * (sizeof special / sizeof *special));
    std::vector<Pixel16> pixels(kPixelCount);
    for (Pixel16& p : pixels) {
        for (std::uint16_t& c : p) {
            const std::size_t i = pick(random);
            c = i < sizeof special / sizeof *special ? special[i]
                                                     : static_cast<std::uint16_t>(value(random));
        }
    }
    return pixels;
}

float workingFrom16(std::uint16_t c) { return static_cast<float>(c) * (1.0f / 65535.0f); }

std::uint16_t from16Working(float x) {
    const float v = x * 65535.0f + 0.5f;
    if (!(v > 0.0f)) return 0;
    if (v >= 65535.0f) return 65535;
    return static_cast<std::uint16_t>(v);
}

int channelCount(const std::string& components) {
    return components == kOfxImageComponentRGBA ? 4 : 3;
}

// The window's pixel k, row by row from the bottom.
int xOf(std::size_t k) { return kWindow.x1 + static_cast<int>(k % kWidth); }
int yOf(std::size_t k) { return kWindow.y1 + static_cast<int>(k / kWidth); }

struct Frame {
    std::string depth;
    std::string components;
};

// How the host renders the window: its processors, the tiles (columns x rows) on its threads,
// and whether it has a multi-thread suite.
struct Threading {
    unsigned cpus = 3;
    int columns = 3;
    int rows = 2;
    unsigned threads = 3;
    bool multiThreadSuite = true;
};

// The pixels through ZQF.ofx in the window; channels an RGB image lacks read back as 0.
template <class Sample>
std::vector<std::array<Sample, 4>> ofxRender(const Edition& edition,
                                             const std::vector<Setting>& settings,
                                             const Frame& frame,
                                             const std::vector<std::array<Sample, 4>>& pixels,
                                             const Threading& threading = Threading()) {
    const int channels = channelCount(frame.components);
    TestHost host;
    host.setCpuCount(threading.cpus);
    if (!threading.multiThreadSuite) host.faults.missingSuites.insert(kOfxMultiThreadSuite);
    Binary binary(host, zqf::test::ofxBundle());
    Plugin& plugin = binary.plugin(edition.identifier);
    EXPECT_EQ(plugin.load(), kOfxStatOK);
    EXPECT_EQ(plugin.describe(), kOfxStatOK);
    EXPECT_EQ(plugin.describeInContext(kOfxImageEffectContextFilter), kOfxStatOK);
    HostImage source({frame.depth, frame.components, kSourceBounds, true});
    for (std::size_t k = 0; k < pixels.size(); ++k) {
        std::memcpy(source.samples<Sample>(xOf(k), yOf(k)), pixels[k].data(),
                    sizeof(Sample) * static_cast<std::size_t>(channels));
    }
    HostImage output({frame.depth, frame.components, kOutputBounds, false, 12});
    {
        Instance instance(plugin, kOfxImageEffectContextFilter, &source);
        EXPECT_EQ(instance.create(), kOfxStatOK);
        zqf::test::applySettings(instance, settings);
        EXPECT_EQ(instance.getClipPreferences(), kOfxStatOK);
        RenderOptions options;
        options.window = kWindow;
        options.tiles = splitIntoTiles(kWindow, threading.columns, threading.rows);
        options.threads = threading.threads;
        EXPECT_EQ(instance.renderFrame(options, output), kOfxStatOK);
    }
    EXPECT_TRUE(output.untouchedOutside(kWindow));
    EXPECT_EQ(host.log().violations, std::vector<std::string>{});
    // Each render runs a thread per processor, the host's where it has the suite, which take the
    // window's rows in pieces.
    const std::vector<unsigned>& calls = host.log().multiThreadCalls;
    if (threading.multiThreadSuite) {
        EXPECT_EQ(calls.size(), static_cast<std::size_t>(threading.columns * threading.rows));
        for (unsigned threads : calls) EXPECT_EQ(threads, threading.cpus);
    } else {
        EXPECT_TRUE(calls.empty());
    }
    std::vector<std::array<Sample, 4>> rendered(pixels.size());
    for (std::size_t k = 0; k < pixels.size(); ++k) {
        std::memcpy(rendered[k].data(), output.samples<Sample>(xOf(k), yOf(k)),
                    sizeof(Sample) * static_cast<std::size_t>(channels));
    }
    return rendered;
}

// A channel as a number and, for floats, its bits: NaNs differ in their bits alone.
std::string sampleText(std::uint8_t c) { return std::to_string(c); }
std::string sampleText(std::uint16_t c) { return std::to_string(c); }
std::string sampleText(float c) {
    std::uint32_t bits;
    std::memcpy(&bits, &c, sizeof bits);
    std::ostringstream text;
    text << c << " [" << std::hex << bits << "]";
    return text.str();
}

bool bothNaN(std::uint8_t, std::uint8_t) { return false; }
bool bothNaN(std::uint16_t, std::uint16_t) { return false; }
bool bothNaN(float a, float b) { return std::isnan(a) && std::isnan(b); }

// Whether the first channels of two pixels are the same bit for bit. With anyNaN, two NaN
// channels match whatever their signs and payloads: the NaN a sum or product of two NaNs carries
// depends on the operand order the compiler picks for that operation, which the language leaves
// open, and differently built code paths (the module's and the plug-in's instantiations, vectors
// and scalar tails) may pick differently.
template <class Sample>
bool samePixel(const std::array<Sample, 4>& a, const std::array<Sample, 4>& e, int channels,
               bool anyNaN) {
    for (std::size_t c = 0; c < static_cast<std::size_t>(channels); ++c) {
        if (std::memcmp(&a[c], &e[c], sizeof(Sample)) == 0) continue;
        if (!(anyNaN && bothNaN(a[c], e[c]))) return false;
    }
    return true;
}

// Bit for bit, the first channels of each pixel; NaNs with their payloads unless anyNaN.
template <class Sample>
void expectSameBits(const std::vector<std::array<Sample, 4>>& actual,
                    const std::vector<std::array<Sample, 4>>& expected, int channels,
                    bool anyNaN = false) {
    ASSERT_EQ(actual.size(), expected.size());
    int reported = 0;
    for (std::size_t k = 0; k < actual.size(); ++k) {
        if (samePixel(actual[k], expected[k], channels, anyNaN)) continue;
        if (++reported > 5) continue;
        std::ostringstream text;
        text << "pixel (" << xOf(k) << ", " << yOf(k) << "):";
        for (int c = 0; c < channels; ++c) {
            text << " " << sampleText(actual[k][static_cast<std::size_t>(c)]) << " (want "
                 << sampleText(expected[k][static_cast<std::size_t>(c)]) << ")";
        }
        ADD_FAILURE() << text.str();
    }
    EXPECT_EQ(reported, 0) << "pixels that differ";
}

// An image without alpha goes to the AE module as an opaque one.
template <class Pixel, class Sample>
std::vector<Pixel> opaqueWhereNoAlpha(std::vector<Pixel> pixels, int channels, Sample white) {
    if (channels == 3) {
        for (Pixel& p : pixels) p[3] = white;
    }
    return pixels;
}

class OfxPixels
    : public ::testing::TestWithParam<std::tuple<SettingsCase, const char*, const char*>> {
protected:
    const SettingsCase& settings = std::get<0>(GetParam());
    const Frame frame = {std::get<1>(GetParam()), std::get<2>(GetParam())};
    const int channels = channelCount(frame.components);
};

TEST_P(OfxPixels, EqualTheAeModules) {
    const Edition& edition = *settings.edition;
    if (frame.depth == kOfxBitDepthByte) {
        const std::vector<Pixel8> in =
            opaqueWhereNoAlpha(bytePixels(), channels, std::uint8_t{255});
        expectSameBits(ofxRender(edition, settings.settings, frame, in),
                       zqf::test::aeRender(edition, settings.settings, in), channels);
    } else if (frame.depth == kOfxBitDepthFloat) {
        const std::vector<PixelFloat> in = opaqueWhereNoAlpha(floatPixels(), channels, 1.0f);
        expectSameBits(ofxRender(edition, settings.settings, frame, in),
                       zqf::test::aeRender(edition, settings.settings, in), channels, true);
    } else {
        const std::vector<Pixel16> in = shortPixels();
        std::vector<PixelFloat> working(in.size());
        for (std::size_t k = 0; k < in.size(); ++k) {
            for (std::size_t c = 0; c < 4; ++c) working[k][c] = workingFrom16(in[k][c]);
        }
        working = opaqueWhereNoAlpha(working, channels, 1.0f);
        const std::vector<PixelFloat> ae = zqf::test::aeRender(edition, settings.settings, working);
        std::vector<Pixel16> expected(in.size());
        for (std::size_t k = 0; k < in.size(); ++k) {
            for (std::size_t c = 0; c < 4; ++c) expected[k][c] = from16Working(ae[k][c]);
        }
        expectSameBits(ofxRender(edition, settings.settings, frame, in), expected, channels);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ofx, OfxPixels,
    ::testing::Combine(::testing::ValuesIn(kSettings),
                       ::testing::Values(kOfxBitDepthByte, kOfxBitDepthShort, kOfxBitDepthFloat),
                       ::testing::Values(kOfxImageComponentRGBA, kOfxImageComponentRGB)),
    [](const ::testing::TestParamInfo<OfxPixels::ParamType>& test) {
        const std::string depth = std::get<1>(test.param);
        const std::string components = std::get<2>(test.param);
        return std::string(std::get<0>(test.param).what) +
               depth.substr(std::string("OfxBitDepth").size()) +
               components.substr(std::string("OfxImageComponent").size());
    });

// One render action or many, on one host thread or several, bands on the host's threads or on the
// plug-in's own: the same bits, NaN payloads aside: where a tile or band ends decides whether a
// pixel falls in a vector or in the scalar tail of its row, two instantiations whose operand
// order for a sum of two NaNs the compiler picks (clang and GCC pick differently for Windows).
TEST(OfxBands, TilesThreadsAndBandsChangeNoBit) {
    const Frame frame = {kOfxBitDepthFloat, kOfxImageComponentRGBA};
    const std::vector<Setting> settings = {{"Mode", 2}, {"Maximum", 0.8}};
    const std::vector<PixelFloat> in = floatPixels();
    const std::vector<PixelFloat> whole = ofxRender(kSoftClip, settings, frame, in, {1, 1, 1, 1});
    expectSameBits(whole, zqf::test::aeRender(kSoftClip, settings, in), 4, true);
    expectSameBits(ofxRender(kSoftClip, settings, frame, in, {4, 4, 3, 4}), whole, 4, true);
    expectSameBits(ofxRender(kSoftClip, settings, frame, in, {2, 1, 1, 1, false}), whole, 4, true);
    expectSameBits(ofxRender(kSoftClip, settings, frame, in, {2, 2, 5, 3, false}), whole, 4, true);
}

}  // namespace
