// Both kernels, every path they can take (the dispatched whole, and each vector width on its own),
// against plain scalar references written from the pixel rules, bit for bit: random frames at
// every depth with the values where the rules turn (thresholds, zeros of both signs, NaN,
// infinities, channels above full scale), padded rows, widths that leave a vector tail, partial
// bands, all four measures and the popup values outside them, and edge settings.
#include "ClampKernel.h"
#include "ClampLanes.h"
#include "ClampParams.h"
#include "SimdSse2.h"
#include "SoftClipKernel.h"
#include "SoftClipParams.h"
#include "SoftClipRows.h"
#include "SoftClipSettings.h"
#include "StreamingStores.h"
#include "WideLanes.h"
#ifdef ZQF_AVX2_PATH
#include "ClampKernelAvx2.h"
#include "SoftClipRowsAvx2.h"
#endif

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zqf::Bounds;

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// ---- References, from the rules alone ----

float workingFrom8(A_u_char c) { return static_cast<float>(c) * 0.003921569f; }
float workingFrom16(A_u_short c) { return static_cast<float>(c) * 0.000030517578125f; }

template <class Channel>
Channel channelFrom(float x, float full) {
    const float scaled = x * full;
    const float v = scaled + 0.5f;
    if (std::isnan(v) || v <= 0.0f) return 0;
    if (v >= full) return static_cast<Channel>(full);
    return static_cast<Channel>(std::trunc(v));
}

// How NaN takes part in the largest and smallest is the implementer's choice; the kernels keep
// the second operand unless the first compares greater (smaller).
float larger(float a, float b) { return a > b ? a : b; }
float smaller(float a, float b) { return a < b ? a : b; }
float largest(float r, float g, float b) { return larger(larger(r, g), b); }
float smallest(float r, float g, float b) { return smaller(smaller(r, g), b); }

struct Working {
    float a, r, g, b;
};

struct ClampCase {
    bool colorOn;
    int popup;  // 1-based, as the host holds it
    double rgbMin, rgbMax;
    bool alphaOn;
    double alphaMin, alphaMax;
};

void referenceClamp(Working& w, const ClampCase& c) {
    const float rgbMin = static_cast<float>(c.rgbMin);
    const float rgbMax = static_cast<float>(c.rgbMax);
    const int mode = c.popup - 1;
    if (c.colorOn) {
        float* channels[3] = {&w.r, &w.g, &w.b};
        if (mode == 2) {
            for (float* ch : channels) {
                if (!(*ch < rgbMax)) *ch = rgbMax;
            }
        } else if (mode == 0 || mode == 1 || mode == 3) {
            float m;
            if (mode == 0) {
                m = (largest(w.r, w.g, w.b) + smallest(w.r, w.g, w.b)) * 0.5f;
            } else if (mode == 1) {
                const float green = w.g * 0.7152f;
                const float red = w.r * 0.2126f;
                const float blue = w.b * 0.0722f;
                m = (green + red) + blue;
            } else {
                m = largest(w.r, w.g, w.b);
            }
            const float threshold = rgbMin < 0.0f ? 0.0f : rgbMin;
            // "Not less than" as a comparison, as for alpha: a NaN maximum never scales.
            if (m > threshold && m >= rgbMax) {
                const float factor = rgbMax / m;
                // A +inf channel comes out at the maximum rather than as +inf times 0.
                for (float* ch : channels) *ch = *ch == kInf ? rgbMax : *ch * factor;
            }
        }
        for (float* ch : channels) {
            if (*ch <= rgbMin) *ch = rgbMin;
        }
    }
    if (c.alphaOn) {
        const float alphaMin = static_cast<float>(c.alphaMin);
        const float alphaMax = static_cast<float>(c.alphaMax);
        if (w.a <= alphaMin) w.a = alphaMin;
        if (w.a >= alphaMax) w.a = alphaMax;
    }
}

struct SoftClipCase {
    int popup;
    double maximum, knee;
};

float referenceCurve(double x, double maximum, double knee) {
    if (!(x > 0.0)) return static_cast<float>(x);
    const double p = std::tan(knee * 1.5707963267948963);
    if (knee >= 1.0) {
        const float xf = static_cast<float>(x);
        const float mf = static_cast<float>(maximum);
        return mf >= xf ? xf : mf;
    }
    const double u = x / maximum;
    const double t = std::pow(u, p);
    const double h = std::tanh(t);
    const double r = std::pow(h, 1.0 / p);
    return static_cast<float>(r * maximum);
}

void referenceSoftClip(Working& w, const SoftClipCase& c) {
    const float maximum = static_cast<float>(c.maximum);
    const float knee = static_cast<float>(c.knee);
    const int mode = c.popup - 1;
    if (mode == 2) {
        w.r = referenceCurve(w.r, maximum, knee);
        w.g = referenceCurve(w.g, maximum, knee);
        w.b = referenceCurve(w.b, maximum, knee);
        return;
    }
    if (mode != 0 && mode != 1 && mode != 3) return;
    float m;
    if (mode == 0) {
        m = (largest(w.r, w.g, w.b) + smallest(w.r, w.g, w.b)) * 0.5f;
    } else if (mode == 1) {
        const float red = w.r * 0.299f;
        const float blue = w.b * 0.114f;
        const float green = w.g * 0.587f;
        m = (red + blue) + green;
    } else {
        m = largest(w.r, w.g, w.b);
    }
    // The implementer's choice for a measure at or below zero: the pixel is left as it is.
    if (m <= 0.0f) return;
    const float curve = referenceCurve(m, maximum, knee);
    const float floor = 0.00001f;
    const float d = m >= floor ? m : floor;
    const float k = curve / d;
    // A +inf channel comes out at the curve's value rather than as +inf times 0.
    for (float* ch : {&w.r, &w.g, &w.b}) *ch = *ch == kInf ? curve : *ch * k;
}

// ---- Worlds ----

int pixelBytes(int depth) { return depth == 8 ? 4 : depth == 16 ? 8 : 16; }

struct TestWorld {
    int width, height, depth;
    std::vector<std::uint8_t> bytes;
    PF_LayerDef def;
    TestWorld(int w, int h, int d, int padding, std::uint8_t fill)
        : width(w),
          height(h),
          depth(d),
          bytes(static_cast<std::size_t>(w * pixelBytes(d) + padding) * h, fill),
          def() {
        def.data = reinterpret_cast<PF_PixelPtr>(bytes.data());
        def.rowbytes = w * pixelBytes(d) + padding;
        def.width = w;
        def.height = h;
    }
    std::uint8_t* at(int x, int y) {
        return bytes.data() + y * def.rowbytes + x * pixelBytes(depth);
    }
};

Working readWorking(const std::uint8_t* p, int depth) {
    Working w;
    if (depth == 8) {
        PF_Pixel8 q;
        std::memcpy(&q, p, sizeof q);
        w = {workingFrom8(q.alpha), workingFrom8(q.red), workingFrom8(q.green),
             workingFrom8(q.blue)};
    } else if (depth == 16) {
        PF_Pixel16 q;
        std::memcpy(&q, p, sizeof q);
        w = {workingFrom16(q.alpha), workingFrom16(q.red), workingFrom16(q.green),
             workingFrom16(q.blue)};
    } else {
        PF_PixelFloat q;
        std::memcpy(&q, p, sizeof q);
        w = {q.alpha, q.red, q.green, q.blue};
    }
    return w;
}

void writeWorking(std::uint8_t* p, const Working& w, int depth) {
    if (depth == 8) {
        const PF_Pixel8 q = {channelFrom<A_u_char>(w.a, 255.0f), channelFrom<A_u_char>(w.r, 255.0f),
                             channelFrom<A_u_char>(w.g, 255.0f),
                             channelFrom<A_u_char>(w.b, 255.0f)};
        std::memcpy(p, &q, sizeof q);
    } else if (depth == 16) {
        const PF_Pixel16 q = {
            channelFrom<A_u_short>(w.a, 32768.0f), channelFrom<A_u_short>(w.r, 32768.0f),
            channelFrom<A_u_short>(w.g, 32768.0f), channelFrom<A_u_short>(w.b, 32768.0f)};
        std::memcpy(p, &q, sizeof q);
    } else {
        const PF_PixelFloat q = {w.a, w.r, w.g, w.b};
        std::memcpy(p, &q, sizeof q);
    }
}

// Channel values drawn so that the turning points of the rules come up often.
struct Values {
    std::mt19937 random;
    std::vector<float> specials;

    Values(unsigned seed, std::vector<float> settingValues)
        : random(seed), specials(settingValues) {
        const float common[] = {0.0f,
                                -0.0f,
                                kNaN,
                                kInf,
                                -kInf,
                                1.0f,
                                -1.0f,
                                0.5f,
                                0.00001f,
                                std::nextafter(0.00001f, 0.0f),
                                1e-40f,
                                -1e-40f,
                                std::numeric_limits<float>::max(),
                                2.0f,
                                10.0f};
        specials.insert(specials.end(), std::begin(common), std::end(common));
        for (float v : settingValues) {
            specials.push_back(std::nextafter(v, kInf));
            specials.push_back(std::nextafter(v, -kInf));
        }
    }

    unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(random); }

    float floatChannel() {
        if (pick(3) == 0) return specials[pick(static_cast<unsigned>(specials.size()))];
        return std::uniform_real_distribution<float>(-2.0f, 12.0f)(random);
    }

    A_u_short integerChannel(int depth) {
        if (depth == 8) {
            const A_u_short edges[] = {0, 1, 127, 128, 254, 255};
            return pick(4) == 0 ? edges[pick(6)] : static_cast<A_u_short>(pick(256));
        }
        // Channels above 32768 are possible in a 16-bit world and come out as 32768.
        const A_u_short edges[] = {0, 1, 16384, 32767, 32768, 32769, 65535};
        return pick(4) == 0 ? edges[pick(7)] : static_cast<A_u_short>(pick(65536));
    }

    void fill(TestWorld& world) {
        for (int y = 0; y < world.height; ++y) {
            for (int x = 0; x < world.width; ++x) {
                std::uint8_t* p = world.at(x, y);
                if (world.depth == 32) {
                    const PF_PixelFloat q = {floatChannel(), floatChannel(), floatChannel(),
                                             floatChannel()};
                    std::memcpy(p, &q, sizeof q);
                } else if (world.depth == 16) {
                    const PF_Pixel16 q = {integerChannel(16), integerChannel(16),
                                          integerChannel(16), integerChannel(16)};
                    std::memcpy(p, &q, sizeof q);
                } else {
                    const PF_Pixel8 q = {static_cast<A_u_char>(integerChannel(8)),
                                         static_cast<A_u_char>(integerChannel(8)),
                                         static_cast<A_u_char>(integerChannel(8)),
                                         static_cast<A_u_char>(integerChannel(8))};
                    std::memcpy(p, &q, sizeof q);
                }
            }
        }
    }
};

struct Shape {
    int width, height, padding;
};

// Widths on both sides of the 4- and 8-pixel vectors and of a 64-pixel chunk, and more than four
// chunks, padded rows among them.
const Shape kShapes[] = {{1, 2, 0},  {3, 3, 4},  {4, 2, 0},  {7, 2, 12},  {8, 2, 0},  {9, 3, 4},
                         {15, 2, 0}, {17, 2, 8}, {33, 3, 0}, {69, 2, 16}, {261, 2, 4}};
const int kDepths[] = {8, 16, 32};

Bounds fullBand(const Shape& s) { return Bounds{0, 0, s.width - 1, s.height - 1}; }
Bounds innerBand(const Shape& s) {
    return Bounds{s.width > 1 ? 1 : 0, 1, s.width - 1, s.height - 1};
}

// The output a reference gives: every pixel of the band processed, everything else untouched.
template <class Reference>
std::vector<std::uint8_t> expectedOutput(TestWorld& input, const TestWorld& untouched, Bounds band,
                                         Reference reference) {
    TestWorld expected = untouched;
    expected.def.data = reinterpret_cast<PF_PixelPtr>(expected.bytes.data());
    for (int y = band.top; y <= band.bottom; ++y) {
        for (int x = band.left; x <= band.right; ++x) {
            Working w = readWorking(input.at(x, y), input.depth);
            reference(w);
            writeWorking(expected.at(x, y), w, input.depth);
        }
    }
    return expected.bytes;
}

// Where two worlds differ, or "" when they are the same bit for bit. One allowance: at 32 bits two
// NaN channels match whatever their payloads, since the NaN a product of two NaNs carries depends
// on the operand order the compiler picks for the multiplication, which the language leaves open.
std::string difference(const std::vector<std::uint8_t>& actual,
                       const std::vector<std::uint8_t>& expected, const TestWorld& world) {
    const std::size_t step = world.depth == 32 ? sizeof(float) : 1;
    for (std::size_t i = 0; i < actual.size(); i += step) {
        if (std::memcmp(&actual[i], &expected[i], step) == 0) continue;
        if (step == sizeof(float)) {
            float a, e;
            std::memcpy(&a, &actual[i], sizeof a);
            std::memcpy(&e, &expected[i], sizeof e);
            if (std::isnan(a) && std::isnan(e)) continue;
        }
        std::ostringstream out;
        const std::size_t row = i / world.def.rowbytes;
        const std::size_t byte = i - row * world.def.rowbytes;
        out << "first difference at row " << row << ", byte " << byte << " (pixel "
            << byte / pixelBytes(world.depth) << ")";
        return out.str();
    }
    return "";
}

std::string describe(const ClampCase& c, const Shape& s, int depth) {
    std::ostringstream out;
    out << "clamp color " << c.colorOn << " popup " << c.popup << " min " << c.rgbMin << " max "
        << c.rgbMax << " alpha " << c.alphaOn << " " << c.alphaMin << ".." << c.alphaMax << ", "
        << s.width << "x" << s.height << "+" << s.padding << " at " << depth << " bits";
    return out.str();
}

// ---- Clamp ----

const ClampCase kClampSettings[] = {
    {true, 0, 0.0, 1.0, false, 0.0, 1.0},   // defaults
    {true, 0, -0.5, 1.0, true, 0.0, 1.0},   // negative minimum: the threshold stays 0
    {true, 0, 0.6, 0.4, true, 0.8, 0.6},    // minimum above maximum, both for colour and alpha
    {true, 0, -0.0, 0.5, true, -0.0, 0.0},  // signed zeros as limits
    {true, 0, 0.0, 0.0, false, 0.0, 1.0},   // a zero maximum
    {true, 0, -kInf, kInf, true, -kInf, kInf},
    {true, 0, 0.00001, 3.5, true, 0.25, 0.75},
    {false, 0, 0.0, 1.0, true, 0.25, 0.75},            // colour off
    {false, 0, 0.0, 1.0, false, 0.0, 1.0},             // both off: the round trip alone
    {true, 0, 1.0 / 3.0, 2.0 / 3.0, false, 0.0, 1.0},  // limits that narrow to float inexactly
    {true, 0, 0.25, -0.5, false, 0.0, 1.0},            // a negative maximum: negative factors
    {true, 0, 0.25, -kInf, false, 0.0, 1.0},  // factors of -infinity scale a channel of 0 to NaN
    {true, 0, 0.25, kNaN, false, 0.0, 1.0},   // a NaN maximum
    {true, 0, kNaN, 1.0, false, 0.0, 1.0},    // a NaN minimum
    {true, 0, 1e10, 2.0, true, 1e10, kInf},   // limits far above full scale, beyond any integer
    {true, 0, 0.0, 2.5, false, 0.0, 1.0},     // no integer channel reaches the maximum
};
// 0 and 5 lie outside the popup: no colour maximum, the minimum still applies.
const int kPopups[] = {0, 1, 2, 3, 4, 5};

std::vector<PF_ParamDef> clampRecords(const ClampCase& c) {
    std::vector<PF_ParamDef> params(zqf::CLAMP_NUM_PARAMS);
    std::memset(params.data(), 0, params.size() * sizeof(PF_ParamDef));
    params[zqf::CLAMP_COLOR_ENABLE].u.bd.value = c.colorOn ? 1 : 0;
    params[zqf::CLAMP_RGB_MAX_TYPE].u.pd.value = c.popup;
    params[zqf::CLAMP_RGB_MIN].u.fs_d.value = c.rgbMin;
    params[zqf::CLAMP_RGB_MAX].u.fs_d.value = c.rgbMax;
    params[zqf::CLAMP_ALPHA_ENABLE].u.bd.value = c.alphaOn ? 1 : 0;
    params[zqf::CLAMP_ALPHA_MIN].u.fs_d.value = c.alphaMin;
    params[zqf::CLAMP_ALPHA_MAX].u.fs_d.value = c.alphaMax;
    return params;
}

zqf::ClampSettings clampSettings(const ClampCase& c) {
    const zqf::ClampSettings s = {c.colorOn,
                                  c.popup - 1,
                                  static_cast<float>(c.rgbMin),
                                  static_cast<float>(c.rgbMax),
                                  c.alphaOn,
                                  static_cast<float>(c.alphaMin),
                                  static_cast<float>(c.alphaMax)};
    return s;
}

std::vector<float> clampSettingValues(const ClampCase& c) {
    return {static_cast<float>(c.rgbMin), static_cast<float>(c.rgbMax),
            static_cast<float>(c.alphaMin), static_cast<float>(c.alphaMax)};
}

// Runs `render` over every depth, shape, band and setting and compares with the reference.
template <class Render>
void checkClamp(Render render) {
    unsigned seed = 1;
    for (int depth : kDepths) {
        for (const Shape& shape : kShapes) {
            for (ClampCase c : kClampSettings) {
                for (int popup : kPopups) {
                    c.popup = popup;
                    for (Bounds band : {fullBand(shape), innerBand(shape)}) {
                        TestWorld input(shape.width, shape.height, depth, shape.padding, 0);
                        Values(seed++, clampSettingValues(c)).fill(input);
                        TestWorld output(shape.width, shape.height, depth, shape.padding, 0xA5);
                        const std::vector<std::uint8_t> expected = expectedOutput(
                            input, output, band, [&c](Working& w) { referenceClamp(w, c); });
                        render(band, input, output, c);
                        ASSERT_EQ(difference(output.bytes, expected, output), "")
                            << describe(c, shape, depth);
                    }
                }
            }
        }
    }
}

TEST(KernelReference, ClampKernelMatchesTheScalarRulesBitForBit) {
    checkClamp([](Bounds band, TestWorld& input, TestWorld& output, const ClampCase& c) {
        const std::vector<PF_ParamDef> params = clampRecords(c);
        zqf::ClampKernel(band, &input.def, &output.def, input.depth, params.data());
    });
}

// Each vector width on its own, whatever the processor would pick: the whole vectors of each row
// through the lanes, and the rest (which the vectors must leave alone) through the reference.
// Streaming, each row's vectors start at its first 32-byte aligned pixel, as the kernel's do.
template <class VectorRun>
void checkClampVectors(int width, bool stream, VectorRun vectors) {
    checkClamp([&](Bounds band, TestWorld& input, TestWorld& output, const ClampCase& c) {
        const zqf::ClampSettings s = clampSettings(c);
        const auto byReference = [&](std::ptrdiff_t from, std::ptrdiff_t to, int y) {
            for (std::ptrdiff_t x = from; x < to; ++x) {
                Working w = readWorking(input.at(static_cast<int>(x), y), input.depth);
                referenceClamp(w, c);
                writeWorking(output.at(static_cast<int>(x), y), w, input.depth);
            }
        };
        for (int y = band.top; y <= band.bottom; ++y) {
            const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(band.right) + 1;
            std::ptrdiff_t x = band.left;
            if (stream) {
                const std::ptrdiff_t lead = zqf::pixelsToStreamingAlignment(
                    output.at(band.left, y), pixelBytes(output.depth));
                if (lead < 0 || lead >= end - x) {  // no vector of this row could stream
                    byReference(x, end, y);
                    continue;
                }
                byReference(x, x + lead, y);
                x += lead;
            }
            const std::ptrdiff_t done =
                vectors(input, output, static_cast<int>(x), y, end - x, s, stream);
            ASSERT_EQ(done, (end - x) - (end - x) % width);
            byReference(x + done, end, y);
        }
    });
}

template <class Pixel, class Run>
std::ptrdiff_t runRow(TestWorld& input, TestWorld& output, int x, int y, std::ptrdiff_t count,
                      Run run) {
    return run(reinterpret_cast<const Pixel*>(input.at(x, y)),
               reinterpret_cast<Pixel*>(output.at(x, y)), count);
}

template <class Run>
std::ptrdiff_t runRowAtDepth(TestWorld& input, TestWorld& output, int x, int y,
                             std::ptrdiff_t count, Run run) {
    switch (input.depth) {
    case 8:
        return runRow<zqf::ArgbPixel8>(input, output, x, y, count, run);
    case 16:
        return runRow<zqf::ArgbPixel16>(input, output, x, y, count, run);
    default:
        return runRow<zqf::ArgbPixelFloat>(input, output, x, y, count, run);
    }
}

std::ptrdiff_t sse2Vectors(TestWorld& in, TestWorld& out, int x, int y, std::ptrdiff_t count,
                           const zqf::ClampSettings& s, bool stream) {
    return runRowAtDepth(in, out, x, y, count, [&](auto* from, auto* to, std::ptrdiff_t n) {
        return zqf::clampVectorRun<zqf::Sse2Lanes>(from, to, n, s, stream);
    });
}

TEST(KernelReference, ClampSse2LanesMatchTheScalarRulesBitForBit) {
    checkClampVectors(zqf::Sse2Lanes::kWidth, false, sse2Vectors);
}

TEST(KernelReference, ClampSse2LanesStreamingMatchTheScalarRulesBitForBit) {
    checkClampVectors(zqf::Sse2Lanes::kWidth, true, sse2Vectors);
}

#ifdef ZQF_AVX2_PATH
std::ptrdiff_t avx2Vectors(TestWorld& in, TestWorld& out, int x, int y, std::ptrdiff_t count,
                           const zqf::ClampSettings& s, bool stream) {
    return runRowAtDepth(in, out, x, y, count, [&](auto* from, auto* to, std::ptrdiff_t n) {
        return zqf::clampVectorsAvx2(from, to, n, s, stream);
    });
}

TEST(KernelReference, ClampAvx2LanesMatchTheScalarRulesBitForBit) {
    if (!zqf::avx2Available()) GTEST_SKIP() << "this processor has no AVX2";
    checkClampVectors(8, false, avx2Vectors);
}

TEST(KernelReference, ClampAvx2LanesStreamingMatchTheScalarRulesBitForBit) {
    if (!zqf::avx2Available()) GTEST_SKIP() << "this processor has no AVX2";
    checkClampVectors(8, true, avx2Vectors);
}
#endif

// Bands large enough to be written with streaming stores, rows padded so that each starts at a
// different alignment: the pixel-by-pixel lead, the streamed vectors and the tail together.
TEST(KernelReference, ClampKernelStreamingALargeBandMatchesTheScalarRules) {
    const ClampCase c = {true, 4, 0.0, 1.0, true, 0.25, 0.75};
    const std::vector<PF_ParamDef> params = clampRecords(c);
    for (int depth : kDepths) {
        const int width = 1031;
        const int padding = 4;
        const int height =
            static_cast<int>(zqf::kStreamingBandBytes / (width * pixelBytes(depth))) + 1;
        const Shape shape = {width, height, padding};
        TestWorld input(width, height, depth, padding, 0);
        Values(99, clampSettingValues(c)).fill(input);
        TestWorld output(width, height, depth, padding, 0xA5);
        ASSERT_TRUE(zqf::streamsBand(fullBand(shape), output.def.rowbytes));
        const std::vector<std::uint8_t> expected = expectedOutput(
            input, output, fullBand(shape), [&c](Working& w) { referenceClamp(w, c); });
        zqf::ClampKernel(fullBand(shape), &input.def, &output.def, depth, params.data());
        ASSERT_EQ(difference(output.bytes, expected, output), "") << depth << " bits";
    }
}

TEST(KernelReference, StreamingStartsAtTheFirstAlignedPixelOrNever) {
    struct Case {
        std::uintptr_t address;
        std::size_t pixelBytes;
        std::uintptr_t alignment;
        std::ptrdiff_t lead;
    };
    const Case cases[] = {{0x1000, 4, 32, 0},   {0x1004, 4, 32, 7},  {0x101C, 4, 32, 1},
                          {0x1008, 8, 32, 3},   {0x1010, 16, 32, 1}, {0x1020, 16, 32, 0},
                          {0x1008, 16, 32, -1}, {0x1002, 4, 32, -1}, {0x1004, 8, 32, -1},
                          {0x1010, 8, 64, 6},   {0x1020, 4, 64, 8},  {0x1040, 8, 64, 0},
                          {0x1004, 8, 64, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(zqf::pixelsToStreamingAlignment(reinterpret_cast<const void*>(c.address),
                                                  c.pixelBytes, c.alignment),
                  c.lead)
            << std::hex << c.address << " " << std::dec << c.pixelBytes << " " << c.alignment;
    }
}

TEST(KernelReference, OnlyBandsOfTheStreamingSizeStream) {
    PF_LayerDef world = {};
    world.rowbytes = 4096;
    const A_long rows = static_cast<A_long>(zqf::kStreamingBandBytes / 4096);
    EXPECT_TRUE(zqf::streamsBand(Bounds{0, 0, 1023, rows - 1}, world.rowbytes));
    EXPECT_FALSE(zqf::streamsBand(Bounds{0, 0, 1023, rows - 2}, world.rowbytes));
    EXPECT_FALSE(zqf::streamsBand(Bounds{0, 5, 1023, 4}, world.rowbytes));
    world.rowbytes = -4096;  // a world stored bottom up
    EXPECT_TRUE(zqf::streamsBand(Bounds{0, 0, 1023, rows - 1}, world.rowbytes));
    // Rows that do not divide the size: 1024 rows of 4095 bytes fall 1024 bytes short of it.
    world.rowbytes = 4095;
    EXPECT_TRUE(zqf::streamsBand(Bounds{0, 0, 1023, 1024}, world.rowbytes));
    EXPECT_FALSE(zqf::streamsBand(Bounds{0, 0, 1023, 1023}, world.rowbytes));
    // Every 32-bit row, each of 2^31 bytes: 2^63 bytes, one more than a signed 64-bit count holds.
    world.rowbytes = std::numeric_limits<A_long>::min();
    const Bounds everyRow = {0, std::numeric_limits<std::int32_t>::min(), 0,
                             std::numeric_limits<std::int32_t>::max()};
    EXPECT_TRUE(zqf::streamsBand(everyRow, world.rowbytes));
    world.rowbytes = 0;
    EXPECT_FALSE(zqf::streamsBand(everyRow, world.rowbytes));
}

TEST(KernelReference, ClampKernelWritesNothingAtAnotherDepth) {
    TestWorld input(9, 2, 32, 4, 0x3C);
    TestWorld output(9, 2, 32, 4, 0xA5);
    const std::vector<std::uint8_t> before = output.bytes;
    const std::vector<PF_ParamDef> params = clampRecords(kClampSettings[0]);
    for (int depth : {0, 1, 24, 64}) {
        zqf::ClampKernel(Bounds{0, 0, 8, 1}, &input.def, &output.def, depth, params.data());
        EXPECT_TRUE(output.bytes == before) << depth;
    }
}

// ---- Soft clip ----

const SoftClipCase kSoftClipSettings[] = {
    {0, 1.0, 0.5},                                  // defaults
    {0, 1.0, 0.25},  {0, 2.0, 0.9}, {0, 0.5, 1.0},  // hard clip
    {0, 1.0, 0.999},                                // a very large exponent
    {0, 1.0, 0.0},                                  // every positive value to 0
    {0, 0.0, 0.5},                                  // a zero maximum
    {0, 8.0, 0.75},
};

std::vector<PF_ParamDef> softClipRecords(const SoftClipCase& c) {
    std::vector<PF_ParamDef> params(zqf::SOFT_CLIP_NUM_PARAMS);
    std::memset(params.data(), 0, params.size() * sizeof(PF_ParamDef));
    params[zqf::SOFT_CLIP_MODE].u.pd.value = c.popup;
    params[zqf::SOFT_CLIP_MAXIMUM].u.fs_d.value = c.maximum;
    params[zqf::SOFT_CLIP_KNEE_SHARPNESS].u.fs_d.value = c.knee;
    return params;
}

std::string describe(const SoftClipCase& c) {
    std::ostringstream out;
    out << "soft clip popup " << c.popup << " maximum " << c.maximum << " knee " << c.knee;
    return out.str();
}

// Runs `render` over every depth, shape, band, setting and popup value on random frames and
// compares with the reference.
template <class Render>
void checkSoftClip(Render render) {
    unsigned seed = 7;
    for (int depth : kDepths) {
        for (const Shape& shape : kShapes) {
            for (SoftClipCase c : kSoftClipSettings) {
                for (int popup : kPopups) {
                    c.popup = popup;
                    for (Bounds band : {fullBand(shape), innerBand(shape)}) {
                        TestWorld input(shape.width, shape.height, depth, shape.padding, 0);
                        Values(seed++, {static_cast<float>(c.maximum)}).fill(input);
                        TestWorld output(shape.width, shape.height, depth, shape.padding, 0xA5);
                        const std::vector<std::uint8_t> expected = expectedOutput(
                            input, output, band, [&c](Working& w) { referenceSoftClip(w, c); });
                        render(band, input, output, c);
                        ASSERT_EQ(difference(output.bytes, expected, output), "")
                            << describe(c) << ", " << shape.width << "x" << shape.height << "+"
                            << shape.padding << " at " << depth << " bits";
                    }
                }
            }
        }
    }
}

TEST(KernelReference, SoftClipKernelMatchesTheScalarRulesBitForBit) {
    checkSoftClip([](Bounds band, TestWorld& input, TestWorld& output, const SoftClipCase& c) {
        const std::vector<PF_ParamDef> params = softClipRecords(c);
        zqf::SoftClipKernel(band, &input.def, &output.def, input.depth, params.data());
    });
}

// The lanes the 8- and 16-bit table rows take.
enum class TableLanes { kSse2, kAvx2, kAvx512, kAvx512Vbmi };

// The settings of the case with the table rows in `lanes` (AVX-512 "Value" rows with AVX2 "RGB"
// rows beside them, then with VBMI's 8-bit "RGB" rows too), whatever this processor would pick.
zqf::SoftClipSettings settingsInLanes(const std::vector<PF_ParamDef>& params, TableLanes lanes) {
    zqf::SoftClipSettings s = zqf::softClipSettingsOf(params.data());
    s.avx2Rows = lanes != TableLanes::kSse2;
    s.avx512Rows = lanes == TableLanes::kAvx512 || lanes == TableLanes::kAvx512Vbmi;
    s.byteRowsVbmi = lanes == TableLanes::kAvx512Vbmi;
    return s;
}

// The 8- and 16-bit "RGB" and "Value" rows in each of the lanes the kernel can pick: on the random
// frames above, and on frames that hold every channel value the tables cover.
void checkSoftClipInLanes(TableLanes lanes) {
    checkSoftClip([lanes](Bounds band, TestWorld& input, TestWorld& output, const SoftClipCase& c) {
        const std::vector<PF_ParamDef> params = softClipRecords(c);
        zqf::softClipKernelWith(settingsInLanes(params, lanes), band, &input.def, &output.def,
                                input.depth);
    });
}

// Every 8-bit channel value in each channel; red and green take every pair of values, and blue
// stays at or below both, so that every pair of a largest channel value and another channel's
// value comes up in "Value".
void fillEveryValue8(TestWorld& world) {
    for (int y = 0; y < world.height; ++y) {
        for (int x = 0; x < world.width; ++x) {
            const int red = x % 256;
            const int green = y % 256;
            const int blue = (red < green ? red : green) * (x % 3) / 2;
            const PF_Pixel8 p = {static_cast<A_u_char>((x + 5 * y) % 256),
                                 static_cast<A_u_char>(red), static_cast<A_u_char>(green),
                                 static_cast<A_u_char>(blue)};
            std::memcpy(world.at(x, y), &p, sizeof p);
        }
    }
}

// Every 16-bit channel value up to full scale in each channel, in the first half of the frame
// along with the others in any order, in the second half as the largest channel with the others
// at or below it. One pixel in 101 has a channel above full scale (32769 to 65535), which only
// SoftClipPixel takes, and alpha runs over every value up to 65535.
void fillEveryValue16(TestWorld& world) {
    const int full = 32768;
    const int half = world.width * world.height / 2;
    for (int y = 0; y < world.height; ++y) {
        for (int x = 0; x < world.width; ++x) {
            const int i = y * world.width + x;
            // 64 bits: the scattering products pass what an int holds.
            const std::int64_t j = i < half ? i : i - half;
            int channels[3] = {static_cast<int>(j % (full + 1)),
                               static_cast<int>((j * 7919) % (full + 1)),
                               static_cast<int>((j * 104729 + 11) % (full + 1))};
            if (i >= half) {
                channels[1] %= channels[0] + 1;
                channels[2] %= channels[0] + 1;
            }
            if (i % 101 == 0) channels[i % 3] = full + 1 + i % (65535 - full);
            const PF_Pixel16 p = {
                static_cast<A_u_short>((i * 31) % 65536), static_cast<A_u_short>(channels[0]),
                static_cast<A_u_short>(channels[1]), static_cast<A_u_short>(channels[2])};
            std::memcpy(world.at(x, y), &p, sizeof p);
        }
    }
}

void checkEveryChannelValueInLanes(TableLanes lanes) {
    // Widths that leave a tail after the last whole vector of either width; padded rows start
    // at every alignment, and the inner band starts one pixel in.
    struct Frame {
        int depth;
        Shape shape;
        void (*fill)(TestWorld&);
    };
    const Frame frames[] = {{8, {261, 256, 4}, fillEveryValue8},
                            {16, {1031, 66, 8}, fillEveryValue16}};
    const SoftClipCase settings[] = {{0, 1.0, 0.5}, {0, 2.0, 0.25}, {0, 0.5, 1.0}};
    const int tablePopups[] = {3, 4};  // "RGB", "Value"
    for (const Frame& frame : frames) {
        TestWorld input(frame.shape.width, frame.shape.height, frame.depth, frame.shape.padding, 0);
        frame.fill(input);
        for (SoftClipCase c : settings) {
            for (int popup : tablePopups) {
                c.popup = popup;
                for (Bounds band : {fullBand(frame.shape), innerBand(frame.shape)}) {
                    TestWorld output(frame.shape.width, frame.shape.height, frame.depth,
                                     frame.shape.padding, 0xA5);
                    const std::vector<std::uint8_t> expected = expectedOutput(
                        input, output, band, [&c](Working& w) { referenceSoftClip(w, c); });
                    const std::vector<PF_ParamDef> params = softClipRecords(c);
                    zqf::softClipKernelWith(settingsInLanes(params, lanes), band, &input.def,
                                            &output.def, frame.depth);
                    ASSERT_EQ(difference(output.bytes, expected, output), "")
                        << describe(c) << ", band from column " << band.left << " at "
                        << frame.depth << " bits";
                }
            }
        }
    }
}

// Each lane type the table rows can take, skipped where this build or processor lacks it.
class SoftClipTableRowsIn : public ::testing::TestWithParam<TableLanes> {
protected:
    void SetUp() override {
        if (GetParam() == TableLanes::kAvx2 && !zqf::avx2Available()) {
            GTEST_SKIP() << "this build or processor has no AVX2";
        }
        if (GetParam() == TableLanes::kAvx512 && !zqf::avx512Available()) {
            GTEST_SKIP() << "this build or processor has no AVX-512";
        }
        if (GetParam() == TableLanes::kAvx512Vbmi && !zqf::avx512VbmiAvailable()) {
            GTEST_SKIP() << "this build or processor has no AVX-512 VBMI";
        }
    }
};

TEST_P(SoftClipTableRowsIn, MatchTheScalarRulesBitForBit) { checkSoftClipInLanes(GetParam()); }

TEST_P(SoftClipTableRowsIn, TakeEveryChannelValueAsTheScalarRules) {
    checkEveryChannelValueInLanes(GetParam());
}

// "Value" over bands large enough to be written with streaming stores, rows a pixel longer than a
// multiple of 64 bytes so that row starts step through every alignment: each row takes the scalar
// rule up to its first 64-byte boundary and streams from there.
TEST_P(SoftClipTableRowsIn, StreamALargeBandAsTheScalarRules) {
    const SoftClipCase c = {4, 1.0, 0.5};
    const std::vector<PF_ParamDef> params = softClipRecords(c);
    for (int depth : {8, 16}) {
        const int width = 1031;
        const int padding = pixelBytes(depth) + 64 - width * pixelBytes(depth) % 64;
        const int height =
            static_cast<int>(zqf::kStreamingBandBytes / (width * pixelBytes(depth))) + 1;
        const Shape shape = {width, height, padding};
        TestWorld input(width, height, depth, padding, 0);
        Values(7, {static_cast<float>(c.maximum)}).fill(input);
        TestWorld output(width, height, depth, padding, 0xA5);
        ASSERT_TRUE(zqf::streamsBand(fullBand(shape), output.def.rowbytes));
        const std::vector<std::uint8_t> expected = expectedOutput(
            input, output, fullBand(shape), [&c](Working& w) { referenceSoftClip(w, c); });
        zqf::softClipKernelWith(settingsInLanes(params, GetParam()), fullBand(shape), &input.def,
                                &output.def, depth);
        ASSERT_EQ(difference(output.bytes, expected, output), "") << depth << " bits";
    }
}

INSTANTIATE_TEST_SUITE_P(KernelReference, SoftClipTableRowsIn,
                         ::testing::Values(TableLanes::kSse2, TableLanes::kAvx2,
                                           TableLanes::kAvx512, TableLanes::kAvx512Vbmi),
                         [](const ::testing::TestParamInfo<TableLanes>& lanes) {
                             return lanes.param == TableLanes::kSse2   ? std::string("Sse2")
                                    : lanes.param == TableLanes::kAvx2 ? std::string("Avx2")
                                    : lanes.param == TableLanes::kAvx512
                                        ? std::string("Avx512")
                                        : std::string("Avx512Vbmi");
                         });

// The rows around the vector curve in each lane type on its own, whatever the processor would
// pick, at every depth and in every mode (at 8 and 16 bits "RGB" and "Value" take these rows only
// when the kernel cannot have its tables).
template <class RowRun>
void checkSoftClipRows(const char* lanes, RowRun rowRun) {
    unsigned seed = 11;
    for (int depth : kDepths) {
        for (const Shape& shape : kShapes) {
            for (SoftClipCase c : kSoftClipSettings) {
                for (int popup : kPopups) {
                    c.popup = popup;
                    TestWorld input(shape.width, shape.height, depth, shape.padding, 0);
                    Values(seed++, {static_cast<float>(c.maximum)}).fill(input);
                    TestWorld output(shape.width, shape.height, depth, shape.padding, 0xA5);
                    const std::vector<std::uint8_t> expected =
                        expectedOutput(input, output, fullBand(shape),
                                       [&c](Working& w) { referenceSoftClip(w, c); });
                    const std::vector<PF_ParamDef> params = softClipRecords(c);
                    const zqf::SoftClipSettings s = zqf::softClipSettingsOf(params.data());
                    for (int y = 0; y < shape.height; ++y) {
                        runRowAtDepth(input, output, 0, y, shape.width,
                                      [&](auto* from, auto* to, std::ptrdiff_t n) {
                                          rowRun(from, to, n, s);
                                          return n;
                                      });
                    }
                    ASSERT_EQ(difference(output.bytes, expected, output), "")
                        << lanes << " " << describe(c) << ", " << shape.width << "x" << shape.height
                        << " at " << depth << " bits";
                }
            }
        }
    }
}

TEST(KernelReference, SoftClipSse2RowsMatchTheScalarRulesBitForBit) {
    checkSoftClipRows(
        "SSE2", [](const auto* in, auto* out, std::ptrdiff_t n, const zqf::SoftClipSettings& s) {
            zqf::soft_clip_rows::curveRow<zqf::Sse2Lanes>(in, out, n, s);
        });
}

#ifdef ZQF_AVX2_PATH
TEST(KernelReference, SoftClipAvx2RowsMatchTheScalarRulesBitForBit) {
    if (!zqf::avx2Available()) GTEST_SKIP() << "this processor has no AVX2";
    checkSoftClipRows(
        "AVX2", [](const auto* in, auto* out, std::ptrdiff_t n, const zqf::SoftClipSettings& s) {
            zqf::softClipCurveRowAvx2(in, out, n, s);
        });
}
#endif

// ---- A +inf channel in a measured mode ----

// The +inf channel comes out at the effect's limit and the finite ones at the common factor 0 (a
// negative channel at -0), in every measured mode and whichever channel is infinite. A table row
// states the pixel with the infinite channel first; its channels are rotated so that each
// position takes it in turn, and each pixel fills a row of 9, a vector of 8 and one after it.
const int kMeasuredPopups[] = {1, 2, 4};  // "Lightness", "Luma", "Value"
const int kInfiniteRow = 9;

Working rotated(Working w, int times) {
    for (int i = 0; i < times; ++i) w = {w.a, w.b, w.r, w.g};
    return w;
}

std::uint32_t floatBits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

bool sameBits(const Working& a, const Working& b) {
    return floatBits(a.a) == floatBits(b.a) && floatBits(a.r) == floatBits(b.r) &&
           floatBits(a.g) == floatBits(b.g) && floatBits(a.b) == floatBits(b.b);
}

std::string describe(const Working& w) {
    std::ostringstream out;
    out << w.a << " " << w.r << " " << w.g << " " << w.b;
    return out.str();
}

// Renders `in` rotated to each position as the first `width` pixels of a row through `render` and
// checks every pixel it wrote against `out` rotated alike, bit for bit.
template <class Render>
void checkInfinitePixel(const Working& in, const Working& out, int width, Render render) {
    for (int times = 0; times < 3; ++times) {
        TestWorld input(kInfiniteRow, 1, 32, 0, 0);
        TestWorld output(kInfiniteRow, 1, 32, 0, 0xA5);
        for (int x = 0; x < kInfiniteRow; ++x) writeWorking(input.at(x, 0), rotated(in, times), 32);
        render(input, output, width);
        const Working expected = rotated(out, times);
        for (int x = 0; x < width; ++x) {
            const Working got = readWorking(output.at(x, 0), 32);
            EXPECT_TRUE(sameBits(got, expected))
                << "from " << describe(rotated(in, times)) << ", pixel " << x << ": "
                << describe(got) << ", not " << describe(expected);
        }
    }
}

struct ClampInfiniteCase {
    ClampCase settings;  // the popup is each measured mode in turn
    Working in, out;
};

const ClampInfiniteCase kClampInfinite[] = {
    {{true, 0, 0.0, 1.0, false, 0.0, 1.0}, {1.0f, kInf, 0.5f, 0.25f}, {1.0f, 1.0f, 0.0f, 0.0f}},
    {{true, 0, -1.0, 2.5, false, 0.0, 1.0}, {0.5f, kInf, -0.5f, 3.0f}, {0.5f, 2.5f, -0.0f, 0.0f}},
    {{true, 0, 0.0, 1.0, false, 0.0, 1.0}, {1.0f, kInf, kInf, 0.5f}, {1.0f, 1.0f, 1.0f, 0.0f}},
    {{true, 0, 0.0, 1.0, false, 0.0, 1.0}, {1.0f, kInf, kInf, kInf}, {1.0f, 1.0f, 1.0f, 1.0f}},
    // The maximum, then the minimum above it, as for any channel scaled to the maximum.
    {{true, 0, 0.6, 0.4, false, 0.0, 1.0}, {1.0f, kInf, 0.5f, 0.25f}, {1.0f, 0.6f, 0.6f, 0.6f}},
};

// Every clamp case in every measured mode through `run` over the first `width` pixels of the row.
template <class Run>
void checkClampInfinite(int width, Run run) {
    for (const ClampInfiniteCase& row : kClampInfinite) {
        for (int popup : kMeasuredPopups) {
            ClampCase c = row.settings;
            c.popup = popup;
            SCOPED_TRACE(describe(c, Shape{width, 1, 0}, 32));
            checkInfinitePixel(
                row.in, row.out, width,
                [&](TestWorld& input, TestWorld& output, int n) { run(input, output, n, c); });
        }
    }
}

TEST(KernelReference, ClampKernelTakesAnInfiniteChannelToTheMaximum) {
    checkClampInfinite(
        kInfiniteRow, [](TestWorld& input, TestWorld& output, int n, const ClampCase& c) {
            const std::vector<PF_ParamDef> params = clampRecords(c);
            zqf::ClampKernel(Bounds{0, 0, n - 1, 0}, &input.def, &output.def, 32, params.data());
        });
}

TEST(KernelReference, ClampSse2LanesTakeAnInfiniteChannelToTheMaximum) {
    checkClampInfinite(8, [](TestWorld& input, TestWorld& output, int n, const ClampCase& c) {
        ASSERT_EQ(sse2Vectors(input, output, 0, 0, n, clampSettings(c), false), n);
    });
}

#ifdef ZQF_AVX2_PATH
TEST(KernelReference, ClampAvx2LanesTakeAnInfiniteChannelToTheMaximum) {
    if (!zqf::avx2Available()) GTEST_SKIP() << "this processor has no AVX2";
    checkClampInfinite(8, [](TestWorld& input, TestWorld& output, int n, const ClampCase& c) {
        ASSERT_EQ(avx2Vectors(input, output, 0, 0, n, clampSettings(c), false), n);
    });
}
#endif

struct SoftClipInfiniteCase {
    SoftClipCase settings;  // the popup is each measured mode in turn
    Working in, out;
};

// The curve's value for an infinite measure is the maximum, or 0 with knee 0 or maximum 0.
const SoftClipInfiniteCase kSoftClipInfinite[] = {
    {{0, 1.0, 0.5}, {1.0f, kInf, 0.5f, 0.25f}, {1.0f, 1.0f, 0.0f, 0.0f}},
    {{0, 2.0, 0.9}, {0.5f, kInf, -0.5f, 3.0f}, {0.5f, 2.0f, -0.0f, 0.0f}},
    {{0, 1.0, 0.0}, {1.0f, kInf, 0.5f, 0.25f}, {1.0f, 0.0f, 0.0f, 0.0f}},
    {{0, 0.0, 0.5}, {1.0f, kInf, 0.5f, 0.25f}, {1.0f, 0.0f, 0.0f, 0.0f}},
    {{0, 0.5, 1.0}, {1.0f, kInf, 0.5f, 0.25f}, {1.0f, 0.5f, 0.0f, 0.0f}},
    {{0, 1.0, 0.5}, {1.0f, kInf, kInf, 0.5f}, {1.0f, 1.0f, 1.0f, 0.0f}},
};

// The kernel's measured rows go through the vectors a whole vector at a time and the pixel after
// them through the scalar rule.
TEST(KernelReference, SoftClipKernelTakesAnInfiniteChannelToTheCurvesLimit) {
    for (const SoftClipInfiniteCase& row : kSoftClipInfinite) {
        for (int popup : kMeasuredPopups) {
            SoftClipCase c = row.settings;
            c.popup = popup;
            SCOPED_TRACE(testing::Message() << "soft clip popup " << c.popup << " maximum "
                                            << c.maximum << " knee " << c.knee);
            const std::vector<PF_ParamDef> params = softClipRecords(c);
            checkInfinitePixel(row.in, row.out, kInfiniteRow,
                               [&](TestWorld& input, TestWorld& output, int n) {
                                   zqf::SoftClipKernel(Bounds{0, 0, n - 1, 0}, &input.def,
                                                       &output.def, 32, params.data());
                               });
        }
    }
}

// A host may leave flush-to-zero, denormals-are-zero and another rounding mode set: the kernel
// computes in the default environment all the same and hands the caller's back.
TEST(KernelReference, SoftClipKernelIgnoresTheCallersFloatingPointEnvironment) {
    const unsigned flushTruncateDenormalsAreZero = 0x1F80u | 0x8000u | 0x6000u | 0x0040u;
    const SoftClipCase cases[] = {{4, 1.0, 0.5}, {3, 1.0, 0.5}, {2, 2.0, 0.25}, {1, 1e-38, 0.75}};
    unsigned seed = 11;
    for (int depth : kDepths) {
        for (const SoftClipCase& c : cases) {
            const Shape shape = {261, 3, 4};
            TestWorld input(shape.width, shape.height, depth, shape.padding, 0);
            Values(seed++, {static_cast<float>(c.maximum), 1e-39f, 3e-42f}).fill(input);
            TestWorld output(shape.width, shape.height, depth, shape.padding, 0xA5);
            const std::vector<std::uint8_t> expected = expectedOutput(
                input, output, fullBand(shape), [&c](Working& w) { referenceSoftClip(w, c); });
            const std::vector<PF_ParamDef> params = softClipRecords(c);
            const unsigned before = _mm_getcsr();
            _mm_setcsr(flushTruncateDenormalsAreZero);
            zqf::SoftClipKernel(fullBand(shape), &input.def, &output.def, depth, params.data());
            const unsigned after = _mm_getcsr();
            _mm_setcsr(before);
            EXPECT_EQ(after, flushTruncateDenormalsAreZero);
            ASSERT_EQ(difference(output.bytes, expected, output), "")
                << "soft clip popup " << c.popup << " maximum " << c.maximum << " knee " << c.knee
                << " at " << depth << " bits";
        }
    }
}

}  // namespace
