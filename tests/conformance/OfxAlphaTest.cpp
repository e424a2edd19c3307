// The OFX edition's alpha conventions, held to the AE module's meaning (effects see straight
// colour) at 8 bits, 16 bits and float: premultiplied sources divided by alpha around the effect,
// a mask of its own depth, bounds and render scale, the mix, "Source Alpha" overriding what the
// host says, and a host that changes its premultiplication between renders.
#include "OfxSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace zqf::ofxhost;
using zqf::test::Edition;
using zqf::test::kClamp;
using zqf::test::kSoftClip;
using zqf::test::PixelFloat;
using zqf::test::Setting;

const int kWidth = 16;
const int kHeight = 8;
const OfxRectI kWindow = {0, 0, kWidth, kHeight};
const std::size_t kPixelCount = kWidth * kHeight;
const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

int xOf(std::size_t k) { return static_cast<int>(k % kWidth); }
int yOf(std::size_t k) { return static_cast<int>(k / kWidth); }

// Stored premultiplied pixels (red, green, blue, alpha): the alphas the division must take care
// of, colour with alpha 0 (additive light), then pixels of straight colour above 1 at random.
std::vector<PixelFloat> premultipliedPixels() {
    std::vector<PixelFloat> pixels = {
        {0.0f, 0.0f, 0.0f, 0.0f},        // transparent black
        {0.5f, 0.2f, 0.1f, 0.0f},        // additive light
        {1.0f, 0.5f, 0.25f, 0.5f},       // an edge of straight (2, 1, 0.5)
        {0.05f, 0.04f, 0.01f, 0.1f},     // a faint edge
        {3e-30f, 1e-30f, 0.0f, 1e-30f},  // a tiny alpha
        {1.0f, 0.5f, 0.0f, 1e-45f},      // so tiny that the quotient overflows
        {0.3f, 1.5f, 0.7f, 1.0f},        // opaque
        {1.0f, 3.0f, 0.5f, 2.0f},        // alpha above 1
        {0.2f, 0.2f, 0.2f, -0.5f},       // negative alpha
        {-0.2f, 0.1f, 0.3f, -0.25f},     // negative alpha and colour
        {0.2f, 0.3f, 0.4f, kNaN},        // NaN alpha
        {0.2f, 0.3f, 0.4f, kInf},        // infinite alpha
        {kNaN, 0.3f, 0.1f, 0.5f},        // a NaN channel
        {kInf, 0.3f, 0.1f, 0.5f},        // an infinite channel
        {3e38f, 1.0f, 1.0f, 0.5f},       // a straight value that overflows
        {-0.1f, 0.2f, 0.3f, 0.6f},       // a negative channel
        {FLT_MAX, 1.0f, 1.0f, 1e-10f},   // huge over tiny
        {0.0f, 0.0f, 0.0f, 1.0f},        // opaque black
    };
    std::mt19937 random(32);
    std::uniform_real_distribution<float> colour(-0.5f, 4.0f), alpha(0.0f, 1.2f);
    // Half of them stored as products, half drawn as they come: a quotient times its divisor
    // gives back the dividend for nearly every product, but for about a tenth of the others not.
    while (pixels.size() < kPixelCount) {
        const float a = alpha(random);
        const float scale = pixels.size() % 2 ? a : 1.0f;
        pixels.push_back(
            {colour(random) * scale, colour(random) * scale, colour(random) * scale, a});
    }
    return pixels;
}

std::vector<PixelFloat> finitePixels(const std::vector<PixelFloat>& pixels) {
    std::vector<PixelFloat> finite = pixels;
    for (PixelFloat& p : finite) {
        for (float& c : p) {
            if (!std::isfinite(c)) c = 0.5f;
        }
    }
    return finite;
}

// A depth's samples: its stored values and its working floats.
struct Depth {
    const char* name;
    float white;  // 255, 65535 or 1
};
const Depth kByte = {kOfxBitDepthByte, 255.0f};
const Depth kShort = {kOfxBitDepthShort, 65535.0f};
const Depth kFloat = {kOfxBitDepthFloat, 1.0f};

// Channels enter working floats times the reciprocal of white and leave times white plus 0.5,
// limited to the channel's range, the fraction cut off.
float working(const Depth& d, float stored) {
    return d.white == 1.0f ? stored : stored * (1.0f / d.white);
}
float stored(const Depth& d, float x) {
    if (d.white == 1.0f) return x;
    const float v = x * d.white + 0.5f;
    if (!(v > 0.0f)) return 0.0f;
    if (v >= d.white) return d.white;
    return std::floor(v);
}

// Pixels as the depth stores them: working floats rounded, read back as working floats.
std::vector<PixelFloat> atDepth(const Depth& d, std::vector<PixelFloat> pixels) {
    for (PixelFloat& p : pixels) {
        for (float& c : p) c = working(d, stored(d, c));
    }
    return pixels;
}

template <class Sample>
void writeSamples(HostImage& image, const Depth& d, int x, int y, const PixelFloat& p,
                  int channels) {
    Sample* s = image.samples<Sample>(x, y);
    for (std::size_t c = 0; c < static_cast<std::size_t>(channels); ++c) {
        s[c] = static_cast<Sample>(stored(d, p[c]));
    }
}

// The first channels of p at (x, y).
void writePixel(HostImage& image, const Depth& d, int x, int y, const PixelFloat& p, int channels) {
    if (d.white == 255.0f) return writeSamples<std::uint8_t>(image, d, x, y, p, channels);
    if (d.white == 65535.0f) return writeSamples<std::uint16_t>(image, d, x, y, p, channels);
    writeSamples<float>(image, d, x, y, p, channels);
}

template <class Sample>
std::vector<PixelFloat> readSamples(const HostImage& image, const Depth& d, std::size_t count) {
    std::vector<PixelFloat> pixels(count);
    for (std::size_t k = 0; k < count; ++k) {
        const Sample* s = image.samples<Sample>(xOf(k), yOf(k));
        for (std::size_t c = 0; c < 4; ++c) pixels[k][c] = working(d, static_cast<float>(s[c]));
    }
    return pixels;
}

void writePixels(HostImage& image, const Depth& d, const std::vector<PixelFloat>& pixels) {
    for (std::size_t k = 0; k < pixels.size(); ++k)
        writePixel(image, d, xOf(k), yOf(k), pixels[k], 4);
}

std::vector<PixelFloat> readPixels(const HostImage& image, const Depth& d) {
    if (d.white == 255.0f) return readSamples<std::uint8_t>(image, d, kPixelCount);
    if (d.white == 65535.0f) return readSamples<std::uint16_t>(image, d, kPixelCount);
    return readSamples<float>(image, d, kPixelCount);
}

// A mask image of its own: depth, components, bounds in its own pixel grid, render scale, and the
// value (0 to 1) of each of its pixels.
struct Mask {
    Depth depth = kByte;
    const char* components = kOfxImageComponentAlpha;
    OfxRectI bounds = {2, 1, 12, 6};
    double scale = 1.0;  // its render scale, the source's being 1
    std::function<float(int x, int y)> value = [](int x, int y) {
        return static_cast<float>((x * 7 + y * 3) % 11) / 10.0f;
    };
};

// How a render is set up: the source's premultiplication as the clip says it and as its image
// does ("" the clip's; "-" none at all), the settings, and a mask.
struct Source {
    std::string premultiplication = kOfxImagePreMultiplied;
    std::string imagePremultiplication;
    std::vector<Setting> settings;
    const Mask* mask = nullptr;
    bool maskFetchFails = false;
    OfxStatus renderStatus = kOfxStatOK;
};

struct Rendered {
    std::vector<PixelFloat> pixels;  // working floats read back from the output
    std::string outputPremultiplication;
    std::string identityClip;
};

// Renders pixels (working floats, stored at depth d) through ZQF.ofx in the general context.
Rendered ofxRender(const Edition& edition, const Depth& d, const std::vector<PixelFloat>& pixels,
                   const Source& setup) {
    TestHost host;
    host.setCpuCount(3);
    Binary binary(host, zqf::test::ofxBundle());
    Plugin& plugin = binary.plugin(edition.identifier);
    EXPECT_EQ(plugin.load(), kOfxStatOK);
    EXPECT_EQ(plugin.describe(), kOfxStatOK);
    EXPECT_EQ(plugin.describeInContext(kOfxImageEffectContextGeneral), kOfxStatOK);
    ImageSpec sourceSpec(d.name, kOfxImageComponentRGBA, {-3, -2, kWidth + 2, kHeight + 1}, true);
    sourceSpec.premultiplication = setup.premultiplication;
    HostImage source(sourceSpec);
    writePixels(source, d, pixels);
    host.faults.source.premultiplication = setup.imagePremultiplication;
    host.faults.mask.fails = setup.maskFetchFails;
    HostImage output({d.name, kOfxImageComponentRGBA, kWindow, false, 8});
    std::unique_ptr<HostImage> mask;
    Rendered result;
    {
        Instance instance(plugin, kOfxImageEffectContextGeneral, &source);
        if (setup.mask) {
            const Mask& m = *setup.mask;
            ImageSpec spec(m.depth.name, m.components, m.bounds);
            spec.renderScale = {m.scale, m.scale};
            mask = std::make_unique<HostImage>(spec);
            const int channels = componentCount(m.components);
            for (int y = m.bounds.y1; y < m.bounds.y2; ++y) {
                for (int x = m.bounds.x1; x < m.bounds.x2; ++x) {
                    const float v = m.value(x, y);
                    writePixel(
                        *mask, m.depth, x, y,
                        channels == 1 ? PixelFloat{v, 0, 0, 0} : PixelFloat{0.3f, 0.6f, 0.9f, v},
                        channels);
                }
            }
            instance.connectClip("Mask", mask.get());
        }
        EXPECT_EQ(instance.create(), kOfxStatOK);
        zqf::test::applySettings(instance, setup.settings);
        EXPECT_EQ(instance.getClipPreferences(), kOfxStatOK);
        result.outputPremultiplication = instance.effect().clip("Output").properties().getString(
            kOfxImageEffectPropPreMultiplication);
        RenderOptions options;
        options.window = kWindow;
        options.tiles = splitIntoTiles(kWindow, 2, 2);
        options.threads = 2;
        IdentityAnswer identity;
        EXPECT_NE(instance.isIdentity(options, identity), kOfxStatFailed);
        result.identityClip = identity.clip;
        EXPECT_EQ(instance.renderFrame(options, output), setup.renderStatus);
    }
    EXPECT_EQ(host.log().violations, std::vector<std::string>{});
    result.pixels = readPixels(output, d);
    return result;
}

// What the AE module's meaning gives for stored premultiplied working pixels s: colour divided by
// alpha where alpha is positive and finite and no finite channel's quotient overflows, the
// module's render of that straight colour, multiplied by its alpha (the largest float where that
// overflows from finite factors); a channel the module leaves as it saw it, alpha unchanged,
// keeps its stored value, and so does every channel of a pixel that was not divided.
std::vector<PixelFloat> expectedPremultiplied(const Edition& edition,
                                              const std::vector<Setting>& settings,
                                              const std::vector<PixelFloat>& s) {
    const auto overflows = [](float q, float c) {
        return std::fabs(q) > FLT_MAX && std::fabs(c) <= FLT_MAX;
    };
    std::vector<PixelFloat> straight = s;
    std::vector<bool> divided(s.size());
    for (std::size_t k = 0; k < s.size(); ++k) {
        const float a = s[k][3];
        bool ok = a > 0.0f && a <= FLT_MAX;
        for (std::size_t c = 0; c < 3; ++c) ok = ok && !overflows(s[k][c] / a, s[k][c]);
        divided[k] = ok;
        for (std::size_t c = 0; ok && c < 3; ++c) straight[k][c] = s[k][c] / a;
    }
    const std::vector<PixelFloat> effect = zqf::test::aeRender(edition, settings, straight);
    std::vector<PixelFloat> out(s.size());
    for (std::size_t k = 0; k < s.size(); ++k) {
        const float a = effect[k][3];
        out[k][3] = a;
        for (std::size_t c = 0; c < 3; ++c) {
            const bool kept = effect[k][c] == straight[k][c] && a == s[k][3];
            float p = effect[k][c] * a;
            if (std::fabs(p) > FLT_MAX && std::fabs(effect[k][c]) <= FLT_MAX &&
                std::fabs(a) <= FLT_MAX) {
                p = std::copysign(FLT_MAX, p);
            }
            out[k][c] = !divided[k] || kept ? s[k][c] : p;
        }
    }
    return out;
}

// The module's render of straight working pixels.
std::vector<PixelFloat> expectedStraight(const Edition& edition,
                                         const std::vector<Setting>& settings,
                                         const std::vector<PixelFloat>& s) {
    return zqf::test::aeRender(edition, settings, s);
}

// The mask's weight at window pixel k: its value at the mask pixel whose area holds the pixel's
// centre, 0 outside its bounds, taken between 0 and 1, inverted if asked, times the mix.
float weightAt(const Mask* mask, bool invert, float mix, std::size_t k) {
    if (!mask) return mix;
    const int x = static_cast<int>(std::floor((xOf(k) + 0.5) * mask->scale));
    const int y = static_cast<int>(std::floor((yOf(k) + 0.5) * mask->scale));
    const OfxRectI& b = mask->bounds;
    float v = 0.0f;
    if (x >= b.x1 && x < b.x2 && y >= b.y1 && y < b.y2) {
        v = working(mask->depth, stored(mask->depth, mask->value(x, y)));
        v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    }
    return mix * (invert ? 1.0f - v : v);
}

float blend(float source, float effect, float w) {
    if (w >= 1.0f) return effect;
    if (!(w > 0.0f)) return source;
    return source + (effect - source) * w;
}

// Working floats as depth d rounds them once.
std::vector<PixelFloat> roundedOnce(const Depth& d, const std::vector<PixelFloat>& pixels) {
    return atDepth(d, pixels);
}

std::string channelText(float c) {
    std::uint32_t bits;
    std::memcpy(&bits, &c, sizeof bits);
    std::ostringstream text;
    text << c << " [" << std::hex << bits << "]";
    return text.str();
}

// Bit for bit, any NaN matching any other: which NaN an operation on two of them gives depends on
// the operand order the compiler picks.
void expectSame(const std::vector<PixelFloat>& actual, const std::vector<PixelFloat>& expected,
                const std::vector<PixelFloat>& input) {
    ASSERT_EQ(actual.size(), expected.size());
    int reported = 0;
    for (std::size_t k = 0; k < actual.size(); ++k) {
        bool same = true;
        for (std::size_t c = 0; c < 4; ++c) {
            const bool nan = std::isnan(actual[k][c]) && std::isnan(expected[k][c]);
            same = same && (nan || std::memcmp(&actual[k][c], &expected[k][c], 4) == 0);
        }
        if (same || ++reported > 6) continue;
        std::ostringstream text;
        text << "pixel " << k << " from";
        for (float c : input[k]) text << " " << c;
        text << ":";
        for (std::size_t c = 0; c < 4; ++c) {
            text << " " << channelText(actual[k][c]) << " (want " << channelText(expected[k][c])
                 << ")";
        }
        ADD_FAILURE() << text.str();
    }
    EXPECT_EQ(reported, 0) << "pixels that differ";
}

struct EffectCase {
    const char* what;
    const Edition* edition;
    std::vector<Setting> settings;
    bool raisesAlpha;  // an alpha clamp that lifts alpha 0
};

const EffectCase kEffects[] = {
    {"ClampDefaults", &kClamp, {}, false},
    {"ClampLumaMinMax", &kClamp, {{"RGB Max Type", 2}, {"RGB Min", 0.1}, {"RGB Max", 0.8}}, false},
    {"ClampRgbAndAlpha",
     &kClamp,
     {{"RGB Max Type", 3}, {"Enable Alpha Clamp", 1}, {"Alpha Min", 0.2}, {"Alpha Max", 0.7}},
     true},
    {"SoftClipDefaults", &kSoftClip, {}, false},
    {"SoftClipRgb", &kSoftClip, {{"Mode", 3}, {"Maximum", 0.75}, {"Knee Sharpness", 0.25}}, false},
};

const Depth* const kDepths[] = {&kByte, &kShort, &kFloat};

std::string depthName(const Depth* d) { return std::string(d->name).substr(11); }

class PremultipliedSource : public ::testing::TestWithParam<std::tuple<EffectCase, const Depth*>> {
protected:
    const EffectCase& effect = std::get<0>(GetParam());
    const Depth& depth = *std::get<1>(GetParam());
};

// The module's meaning, transparent black kept unless an alpha clamp lifts its alpha, colour with
// alpha 0 kept as it is, and no finite pixel turned NaN or infinite.
TEST_P(PremultipliedSource, IsRenderedAsTheModuleRendersStraightColour) {
    const std::vector<PixelFloat> in = atDepth(depth, premultipliedPixels());
    Source setup;
    setup.settings = effect.settings;
    const Rendered out = ofxRender(*effect.edition, depth, in, setup);
    EXPECT_EQ(out.outputPremultiplication, kOfxImagePreMultiplied);
    expectSame(out.pixels,
               roundedOnce(depth, expectedPremultiplied(*effect.edition, effect.settings, in)), in);
    for (std::size_t k = 0; k < in.size(); ++k) {
        SCOPED_TRACE("pixel " + std::to_string(k));
        const PixelFloat& p = in[k];
        const PixelFloat& q = out.pixels[k];
        if (p[3] == 0.0f) {
            for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(q[c], p[c]);
            if (!effect.raisesAlpha) {
                EXPECT_EQ(q[3], 0.0f);
            }
        }
        const bool finite = std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]) &&
                            std::isfinite(p[3]);
        if (finite) {
            for (float c : q) EXPECT_TRUE(std::isfinite(c)) << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ofx, PremultipliedSource,
                         ::testing::Combine(::testing::ValuesIn(kEffects),
                                            ::testing::ValuesIn(kDepths)),
                         [](const ::testing::TestParamInfo<PremultipliedSource::ParamType>& test) {
                             return std::string(std::get<0>(test.param).what) +
                                    depthName(std::get<1>(test.param));
                         });

class AtEveryDepth : public ::testing::TestWithParam<const Depth*> {
protected:
    const Depth& depth = *GetParam();
};

// A pixel whose straight colour the effect leaves alone comes back as it went in, to the bit:
// limits no pixel reaches, and a hard knee at the largest float.
TEST_P(AtEveryDepth, NothingDriftsWhereTheEffectChangesNothing) {
    const std::vector<PixelFloat> in = atDepth(depth, finitePixels(premultipliedPixels()));
    const std::vector<std::pair<const Edition*, std::vector<Setting>>> untouched = {
        {&kClamp, {{"RGB Min", -FLT_MAX}, {"RGB Max", FLT_MAX}}},
        {&kClamp, {{"RGB Max Type", 3}, {"RGB Min", -FLT_MAX}, {"RGB Max", FLT_MAX}}},
        {&kSoftClip, {{"Maximum", FLT_MAX}, {"Knee Sharpness", 1}}},
    };
    for (const auto& c : untouched) {
        Source setup;
        setup.settings = c.second;
        expectSame(ofxRender(*c.first, depth, in, setup).pixels, in, in);
    }
}

// The edge of straight colour (2, 1, 0.5) at half alpha, the clamp at RGB Max 1: limited as the
// module limits (1, 0.5, 0.25), and premultiplied again.
TEST_P(AtEveryDepth, AnEdgeIsLimitedAsItsStraightColour) {
    const std::vector<PixelFloat> in(kPixelCount, PixelFloat{1.0f, 0.5f, 0.25f, 0.5f});
    const std::vector<PixelFloat> stored = atDepth(depth, in);
    Source setup;
    const std::vector<PixelFloat> out = ofxRender(kClamp, depth, stored, setup).pixels;
    const std::vector<PixelFloat> want =
        atDepth(depth, {kPixelCount, PixelFloat{0.5f, 0.25f, 0.125f, 0.5f}});
    for (std::size_t c = 0; c < 4; ++c) {
        EXPECT_NEAR(out[0][c], want[0][c], 1.0f / depth.white) << c;
    }
    if (depth.white == 1.0f) expectSame(out, want, stored);
}

// "Source Alpha" reads a source as the host says, or overrides it both ways; the output keeps the
// source's premultiplication, since it holds its colour as the source does.
TEST_P(AtEveryDepth, SourceAlphaOverridesTheHost) {
    const std::vector<PixelFloat> in = atDepth(depth, finitePixels(premultipliedPixels()));
    const std::vector<Setting> effect = {{"RGB Min", 0.1}, {"RGB Max", 0.8}};
    const std::vector<PixelFloat> premultiplied =
        roundedOnce(depth, expectedPremultiplied(kClamp, effect, in));
    const std::vector<PixelFloat> straight =
        roundedOnce(depth, expectedStraight(kClamp, effect, in));
    const struct {
        const char* host;
        int choice;  // 1 From Host, 2 Premultiplied, 3 Straight
        bool readsPremultiplied;
        const char* output;
    } cases[] = {
        {kOfxImagePreMultiplied, 1, true, kOfxImagePreMultiplied},
        {kOfxImageUnPreMultiplied, 1, false, kOfxImageUnPreMultiplied},
        {kOfxImageOpaque, 1, false, kOfxImageOpaque},
        {kOfxImagePreMultiplied, 3, false, kOfxImagePreMultiplied},
        {kOfxImageUnPreMultiplied, 2, true, kOfxImageUnPreMultiplied},
        {kOfxImageOpaque, 2, true, kOfxImageOpaque},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " " + std::to_string(c.choice));
        Source setup;
        setup.premultiplication = c.host;
        setup.settings = effect;
        setup.settings.push_back({"Source Alpha", static_cast<double>(c.choice)});
        const Rendered out = ofxRender(kClamp, depth, in, setup);
        EXPECT_EQ(out.outputPremultiplication, c.output);
        expectSame(out.pixels, c.readsPremultiplied ? premultiplied : straight, in);
    }
}

// The image's own premultiplication decides a render; where the image has none, its clip's does.
TEST_P(AtEveryDepth, TheImageSaysHowItIsPremultipliedElseItsClip) {
    const std::vector<PixelFloat> in = atDepth(depth, finitePixels(premultipliedPixels()));
    const std::vector<PixelFloat> premultiplied =
        roundedOnce(depth, expectedPremultiplied(kSoftClip, {}, in));
    const std::vector<PixelFloat> straight =
        roundedOnce(depth, expectedStraight(kSoftClip, {}, in));
    Source setup;
    setup.premultiplication = kOfxImageUnPreMultiplied;
    setup.imagePremultiplication = kOfxImagePreMultiplied;
    expectSame(ofxRender(kSoftClip, depth, in, setup).pixels, premultiplied, in);
    setup.premultiplication = kOfxImagePreMultiplied;
    setup.imagePremultiplication = kOfxImageUnPreMultiplied;
    expectSame(ofxRender(kSoftClip, depth, in, setup).pixels, straight, in);
    setup.imagePremultiplication = "-";
    expectSame(ofxRender(kSoftClip, depth, in, setup).pixels, premultiplied, in);
}

struct MaskCase {
    const char* what;
    bool premultiplied;
    const Mask* mask;
    bool invert;
    double mix;
};

Mask halfScaleFloatMask() {
    Mask m;
    m.depth = kFloat;
    m.components = kOfxImageComponentRGBA;
    m.bounds = {0, 0, kWidth / 2, kHeight / 2};
    m.scale = 0.5;
    // Values outside 0 to 1 and NaN are taken between them, NaN as 0.
    m.value = [](int x, int y) {
        const float v[] = {-0.5f, 0.0f, 0.25f, 0.5f, 1.0f, 1.5f, kNaN};
        return v[(x + 3 * y) % 7];
    };
    return m;
}

Mask largeShortMask() {
    Mask m;
    m.depth = kShort;
    m.bounds = {-4, -4, kWidth + 8, kHeight + 6};
    return m;
}

const Mask kByteMask;
const Mask kHalfScaleFloatMask = halfScaleFloatMask();
const Mask kLargeShortMask = largeShortMask();

const MaskCase kMaskCases[] = {
    {"ByteMaskInsideTheWindow", false, &kByteMask, false, 1.0},
    {"FloatRgbaMaskAtHalfScaleInverted", false, &kHalfScaleFloatMask, true, 1.0},
    {"ShortMaskBeyondTheWindowHalfMix", false, &kLargeShortMask, false, 0.5},
    {"NoMaskQuarterMix", false, nullptr, false, 0.25},
    {"PremultipliedByteMaskMix", true, &kByteMask, false, 0.75},
    {"PremultipliedInvertedShortMask", true, &kLargeShortMask, true, 1.0},
};

class MaskAndMix : public ::testing::TestWithParam<std::tuple<MaskCase, const Depth*>> {
protected:
    const MaskCase& c = std::get<0>(GetParam());
    const Depth& depth = *std::get<1>(GetParam());
};

// output = source + (effect - source) x mix x mask in the stored values, rounded once: the
// source itself to the bit where the weight is 0, the effect's own render where it is 1.
TEST_P(MaskAndMix, BlendTheEffectIntoTheSource) {
    const std::vector<PixelFloat> in = atDepth(depth, finitePixels(premultipliedPixels()));
    const std::vector<Setting> effect = {{"Mode", 3}, {"Maximum", 0.6}};
    Source setup;
    setup.premultiplication = c.premultiplied ? kOfxImagePreMultiplied : kOfxImageUnPreMultiplied;
    setup.settings = effect;
    setup.settings.push_back({"Mix", c.mix});
    setup.settings.push_back({"Invert Mask", c.invert ? 1.0 : 0.0});
    setup.mask = c.mask;
    const std::vector<PixelFloat> full = c.premultiplied
                                             ? expectedPremultiplied(kSoftClip, effect, in)
                                             : expectedStraight(kSoftClip, effect, in);
    std::vector<PixelFloat> expected(in.size());
    for (std::size_t k = 0; k < in.size(); ++k) {
        const float w = weightAt(c.mask, c.invert, static_cast<float>(c.mix), k);
        for (std::size_t ch = 0; ch < 4; ++ch) expected[k][ch] = blend(in[k][ch], full[k][ch], w);
    }
    const Rendered out = ofxRender(kSoftClip, depth, in, setup);
    expectSame(out.pixels, roundedOnce(depth, expected), in);
    EXPECT_EQ(out.identityClip, "");
}

INSTANTIATE_TEST_SUITE_P(Ofx, MaskAndMix,
                         ::testing::Combine(::testing::ValuesIn(kMaskCases),
                                            ::testing::ValuesIn(kDepths)),
                         [](const ::testing::TestParamInfo<MaskAndMix::ParamType>& test) {
                             return std::string(std::get<0>(test.param).what) +
                                    depthName(std::get<1>(test.param));
                         });

// At mix 0 the source is the answer to isIdentity, and a render that comes anyway is the source.
TEST_P(AtEveryDepth, MixZeroIsTheSource) {
    const std::vector<PixelFloat> in = atDepth(depth, premultipliedPixels());
    Source setup;
    setup.settings = {{"RGB Min", 0.5}, {"Mix", 0.0}};
    setup.mask = &kByteMask;
    const Rendered out = ofxRender(kClamp, depth, in, setup);
    EXPECT_EQ(out.identityClip, "Source");
    expectSame(out.pixels, in, in);
}

// A connected mask the host has no image of is transparent: the source comes through. One the
// plug-in cannot read (RGB: no alpha) fails the render.
TEST_P(AtEveryDepth, MaskTheHostCannotGive) {
    const std::vector<PixelFloat> in = atDepth(depth, premultipliedPixels());
    Source setup;
    setup.settings = {{"RGB Min", 0.5}};
    setup.mask = &kByteMask;
    setup.maskFetchFails = true;
    expectSame(ofxRender(kClamp, depth, in, setup).pixels, in, in);
    Mask rgb;
    rgb.components = kOfxImageComponentRGB;
    setup.mask = &rgb;
    setup.maskFetchFails = false;
    setup.renderStatus = kOfxStatFailed;
    ofxRender(kClamp, depth, in, setup);
}

// One instance while the host rewires it between renders: the source's premultiplication changes
// and the host asks for the clip preferences again; a mask is connected, then taken away.
TEST_P(AtEveryDepth, FollowsAHostThatRewiresBetweenRenders) {
    const std::vector<PixelFloat> in = atDepth(depth, finitePixels(premultipliedPixels()));
    const std::vector<Setting> effect = {{"RGB Max Type", 2}, {"RGB Max", 0.7}};
    const std::vector<PixelFloat> straight =
        roundedOnce(depth, expectedStraight(kClamp, effect, in));
    const std::vector<PixelFloat> premultiplied =
        roundedOnce(depth, expectedPremultiplied(kClamp, effect, in));
    TestHost host;
    Binary binary(host, zqf::test::ofxBundle());
    Plugin& plugin = binary.plugin(kClamp.identifier);
    ASSERT_EQ(plugin.load(), kOfxStatOK);
    ASSERT_EQ(plugin.describe(), kOfxStatOK);
    ASSERT_EQ(plugin.describeInContext(kOfxImageEffectContextGeneral), kOfxStatOK);
    const auto sourceImage = [&](const char* premultiplication) {
        ImageSpec spec(depth.name, kOfxImageComponentRGBA, kWindow);
        spec.premultiplication = premultiplication;
        auto image = std::make_unique<HostImage>(spec);
        writePixels(*image, depth, in);
        return image;
    };
    std::unique_ptr<HostImage> source = sourceImage(kOfxImageUnPreMultiplied);
    HostImage output({depth.name, kOfxImageComponentRGBA, kWindow});
    HostImage mask({kOfxBitDepthByte, kOfxImageComponentAlpha, kWindow});
    for (std::size_t k = 0; k < kPixelCount; ++k) {
        *mask.samples<std::uint8_t>(xOf(k), yOf(k)) = 0;
    }
    Instance instance(plugin, kOfxImageEffectContextGeneral, source.get());
    ASSERT_EQ(instance.create(), kOfxStatOK);
    zqf::test::applySettings(instance, effect);
    RenderOptions options;
    options.window = kWindow;
    const auto renderAs = [&](const char* premultiplication, const std::vector<PixelFloat>& want) {
        SCOPED_TRACE(premultiplication);
        ASSERT_EQ(instance.getClipPreferences(), kOfxStatOK);
        EXPECT_EQ(instance.effect().clip("Output").properties().getString(
                      kOfxImageEffectPropPreMultiplication),
                  premultiplication);
        ASSERT_EQ(instance.renderFrame(options, output), kOfxStatOK);
        expectSame(readPixels(output, depth), want, in);
    };
    renderAs(kOfxImageUnPreMultiplied, straight);
    source = sourceImage(kOfxImagePreMultiplied);
    instance.connectSource(source.get());
    renderAs(kOfxImagePreMultiplied, premultiplied);
    instance.connectClip("Mask", &mask);
    renderAs(kOfxImagePreMultiplied, in);
    instance.connectClip("Mask", nullptr);
    source = sourceImage(kOfxImageUnPreMultiplied);
    instance.connectSource(source.get());
    renderAs(kOfxImageUnPreMultiplied, straight);
    EXPECT_EQ(host.log().violations, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Ofx, AtEveryDepth, ::testing::ValuesIn(kDepths),
                         [](const ::testing::TestParamInfo<const Depth*>& test) {
                             return depthName(test.param);
                         });

}  // namespace
