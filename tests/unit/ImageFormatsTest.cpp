// Both effects' cores over every format the kernels take besides the host application's own, bit
// for bit against the pixel rules: alpha-last 8-bit, 16-bit (white 65535) and float pixels and the
// same without alpha, in images stored bottom-up (negative row bytes) whose bounds reach past the
// rectangle rendered, which alone is written. Channel values are drawn where the rules turn: 0,
// full scale, NaN, infinities, negatives, denormals and values above full scale; and the alpha-last
// integer pixels, which have vector paths of their own, take every channel value in each lane
// type.
#include "ClampCore.h"
#include "ClampLanes.h"
#include "ClampParams.h"
#include "ClampPixel.h"
#include "EffectCore.h"
#include "ImageView.h"
#include "PixelConversion.h"
#include "SimdSse2.h"
#include "SoftClipImage.h"
#include "SoftClipParams.h"
#include "SoftClipPixel.h"
#include "SoftClipSettings.h"
#include "WideLanes.h"

#include <gtest/gtest.h>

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
using zqf::ChannelOrder;
using zqf::ImageView;
using zqf::PixelFormat;

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Format {
    ChannelOrder order;
    int bitDepth;
    int fullScale;
    const char* name;
};

const Format kFormats[] = {
    {ChannelOrder::Rgba, 8, 255, "RGBA 8"},    {ChannelOrder::Rgba, 16, 65535, "RGBA 16"},
    {ChannelOrder::Rgba, 32, 1, "RGBA float"}, {ChannelOrder::Rgb, 8, 255, "RGB 8"},
    {ChannelOrder::Rgb, 16, 65535, "RGB 16"},  {ChannelOrder::Rgb, 32, 1, "RGB float"},
};

int channels(const Format& f) { return f.order == ChannelOrder::Rgb ? 3 : 4; }
int channelBytes(const Format& f) { return f.bitDepth / 8; }

// ---- The rules: channels to working floats and back ----

float working(const std::uint8_t* c, const Format& f) {
    if (f.bitDepth == 32) {
        float x;
        std::memcpy(&x, c, sizeof x);
        return x;
    }
    const float reciprocal = f.bitDepth == 8 ? 0.003921569f : static_cast<float>(1.0 / 65535.0);
    const unsigned v = f.bitDepth == 8 ? c[0] : c[0] | c[1] << 8;
    return static_cast<float>(v) * reciprocal;
}

void leave(float x, std::uint8_t* c, const Format& f) {
    if (f.bitDepth == 32) {
        std::memcpy(c, &x, sizeof x);
        return;
    }
    const float full = static_cast<float>(f.fullScale);
    const float v = x * full + 0.5f;
    const unsigned n = std::isnan(v) || v <= 0.0f ? 0u
                       : v >= full                ? static_cast<unsigned>(f.fullScale)
                                                  : static_cast<unsigned>(std::trunc(v));
    c[0] = static_cast<std::uint8_t>(n);
    if (f.bitDepth == 16) c[1] = static_cast<std::uint8_t>(n >> 8);
}

// ---- Effects and their settings ----

struct Setting {
    const zqf::EffectCore* effect;
    std::vector<double> values;
};

std::vector<double> clampValues(double color, double mode, double rgbMin, double rgbMax,
                                double alpha, double alphaMin, double alphaMax) {
    std::vector<double> v(zqf::CLAMP_NUM_PARAMS, 0.0);
    v[zqf::CLAMP_COLOR_ENABLE] = color;
    v[zqf::CLAMP_RGB_MAX_TYPE] = mode;
    v[zqf::CLAMP_RGB_MIN] = rgbMin;
    v[zqf::CLAMP_RGB_MAX] = rgbMax;
    v[zqf::CLAMP_ALPHA_ENABLE] = alpha;
    v[zqf::CLAMP_ALPHA_MIN] = alphaMin;
    v[zqf::CLAMP_ALPHA_MAX] = alphaMax;
    return v;
}

std::vector<double> softClipValues(double mode, double maximum, double knee) {
    std::vector<double> v(zqf::SOFT_CLIP_NUM_PARAMS, 0.0);
    v[zqf::SOFT_CLIP_MODE] = mode;
    v[zqf::SOFT_CLIP_MAXIMUM] = maximum;
    v[zqf::SOFT_CLIP_KNEE_SHARPNESS] = knee;
    return v;
}

std::vector<Setting> settings() {
    std::vector<Setting> s;
    for (double mode : {1.0, 2.0, 3.0, 4.0, 0.0, -2147483648.0}) {
        s.push_back({&zqf::kClampCore, clampValues(1, mode, 0.1, 0.8, 1, 0.25, 0.75)});
        s.push_back({&zqf::kSoftClipCore, softClipValues(mode, 1.0, 0.5)});
    }
    s.push_back({&zqf::kClampCore, clampValues(0, 4, 0.0, 1.0, 0, 0.0, 1.0)});
    s.push_back({&zqf::kClampCore, clampValues(1, 4, -0.5, 2.0, 0, 0.0, 1.0)});
    // "RGB Max" inside the integer range and no minimum above 0: pixels whose channels stay at or
    // below it keep their colour channels as integers, also where the maximum is exactly the
    // working float of 153 (8 bits) or 40000 (16 bits).
    for (double mode : {3.0, 4.0}) {
        for (float rgbMax :
             {0.6f, 153.0f * zqf::kChannel8ToWorking, 40000.0f * zqf::kFullRange16ToWorking}) {
            s.push_back({&zqf::kClampCore, clampValues(1, mode, -0.0, rgbMax, 0, 0.0, 1.0)});
        }
    }
    s.push_back({&zqf::kSoftClipCore, softClipValues(3, 0.5, 1.0)});
    s.push_back({&zqf::kSoftClipCore, softClipValues(4, 2.0, 0.25)});
    return s;
}

// The pixel as the effect's own pixel function gives it.
void referencePixel(const Setting& s, float& a, float& r, float& g, float& b) {
    const double* v = s.values.data();
    if (s.effect == &zqf::kClampCore) {
        const zqf::ClampSettings c = zqf::clampSettingsFromValues(v);
        zqf::ClampPixel(a, r, g, b, c.colorEnabled, c.measureMode, c.rgbMin, c.rgbMax,
                        c.alphaEnabled, c.alphaMin, c.alphaMax);
    } else {
        zqf::SoftClipPixel(a, r, g, b, zqf::measureModeOfPopup(v[zqf::SOFT_CLIP_MODE]),
                           static_cast<float>(v[zqf::SOFT_CLIP_MAXIMUM]),
                           static_cast<float>(v[zqf::SOFT_CLIP_KNEE_SHARPNESS]));
    }
}

std::string describe(const Setting& s) {
    std::ostringstream text;
    text << s.effect->name << " (";
    for (std::size_t i = 1; i < s.values.size(); ++i) text << (i > 1 ? ", " : "") << s.values[i];
    text << ")";
    return text.str();
}

// ---- Images ----

// An image of bounds x0..x0+width-1, y0..y0+height-1 whose rows lie bottom-up in memory: row y0
// is the last in the buffer and rowBytes is negative.
struct Image {
    Format format;
    int width, height, x0, y0;
    std::ptrdiff_t stride;
    std::vector<std::uint8_t> bytes;

    Image(const Format& f, int w, int h, int left, int bottom, std::uint8_t fill)
        : format(f),
          width(w),
          height(h),
          x0(left),
          y0(bottom),
          stride(static_cast<std::ptrdiff_t>(w) * channels(f) * channelBytes(f) + 8),
          bytes(static_cast<std::size_t>(stride * h), fill) {}

    std::uint8_t* at(int x, int y) {
        return bytes.data() + (height - 1 - (y - y0)) * stride +
               static_cast<std::ptrdiff_t>(x - x0) * channels(format) * channelBytes(format);
    }

    ImageView view() {
        const ImageView v = {at(x0, y0), -stride, x0, y0,
                             PixelFormat{format.order, format.bitDepth, format.fullScale}};
        return v;
    }
};

void fillRandom(Image& image, unsigned seed) {
    std::mt19937 random(seed);
    const float floats[] = {0.0f, -0.0f, 1.0f,  0.5f,   2.0f,     10.0f, -0.5f,
                            kNaN, kInf,  -kInf, 1e-40f, 0.00001f, 0.8f,  0.1f};
    const Format& f = image.format;
    for (int y = image.y0; y < image.y0 + image.height; ++y) {
        for (int x = image.x0; x < image.x0 + image.width; ++x) {
            std::uint8_t* p = image.at(x, y);
            for (int c = 0; c < channels(f); ++c) {
                std::uint8_t* ch = p + c * channelBytes(f);
                if (f.bitDepth == 32) {
                    const float v =
                        random() % 3 == 0
                            ? floats[random() % (sizeof floats / sizeof *floats)]
                            : std::uniform_real_distribution<float>(-0.5f, 3.0f)(random);
                    std::memcpy(ch, &v, sizeof v);
                } else {
                    const unsigned edges[] = {0u, 1u, static_cast<unsigned>(f.fullScale) - 1,
                                              static_cast<unsigned>(f.fullScale),
                                              static_cast<unsigned>(f.fullScale) / 2};
                    const unsigned v =
                        random() % 4 == 0 ? edges[random() % 5] : random() % (f.fullScale + 1u);
                    ch[0] = static_cast<std::uint8_t>(v);
                    if (f.bitDepth == 16) ch[1] = static_cast<std::uint8_t>(v >> 8);
                }
            }
        }
    }
}

// The expected output: input pixels inside rect through the rules, every other byte as it was.
std::vector<std::uint8_t> expected(Image& input, const Image& outputBefore, Bounds rect,
                                   const Setting& s) {
    Image out = outputBefore;
    const Format& f = input.format;
    const int size = channelBytes(f);
    for (int y = rect.top; y <= rect.bottom; ++y) {
        for (int x = rect.left; x <= rect.right; ++x) {
            const std::uint8_t* p = input.at(x, y);
            float r = working(p, f), g = working(p + size, f), b = working(p + 2 * size, f);
            float a = channels(f) == 4 ? working(p + 3 * size, f) : 1.0f;
            referencePixel(s, a, r, g, b);
            std::uint8_t* q = out.at(x, y);
            leave(r, q, f);
            leave(g, q + size, f);
            leave(b, q + 2 * size, f);
            if (channels(f) == 4) leave(a, q + 3 * size, f);
        }
    }
    return out.bytes;
}

TEST(ImageFormats, EveryFormatFollowsThePixelRulesInsideTheRectangleOnly) {
    for (const Format& f : kFormats) {
        unsigned seed = 1;
        for (const Setting& s : settings()) {
            // Bounds from (-7, 11), 45 x 9 pixels; the rectangle leaves a margin on every side
            // and is wide enough for vectors and a tail.
            Image input(f, 45, 9, -7, 11, 0);
            fillRandom(input, seed++);
            Image output(f, 45, 9, -7, 11, 0xA5);
            const Bounds rect = {-5, 12, 34, 18};
            const std::vector<std::uint8_t> want = expected(input, output, rect, s);
            s.effect->render(rect, input.view(), output.view(), s.values.data());
            ASSERT_TRUE(output.bytes == want) << f.name << ", " << describe(s);
        }
    }
}

TEST(ImageFormats, FormatsTheKernelsDoNotTakeWriteNothing) {
    const Format others[] = {{ChannelOrder::Rgba, 16, 32768, "RGBA 16 at 32768"},
                             {ChannelOrder::Argb, 16, 65535, "ARGB 16 at 65535"},
                             {ChannelOrder::Rgba, 8, 256, "RGBA 8 at 256"},
                             {ChannelOrder::Rgba, 24, 1, "24 bits"}};
    for (const Format& f : others) {
        Format stored = f;
        stored.bitDepth = f.bitDepth == 24 ? 32 : f.bitDepth;
        Image input(stored, 8, 2, 0, 0, 0x3C);
        Image output(stored, 8, 2, 0, 0, 0xA5);
        const std::vector<std::uint8_t> before = output.bytes;
        ImageView in = input.view(), out = output.view();
        in.format = out.format = PixelFormat{f.order, f.bitDepth, f.fullScale};
        for (const Setting& s : settings()) {
            s.effect->render(Bounds{0, 0, 7, 1}, in, out, s.values.data());
            ASSERT_TRUE(output.bytes == before) << f.name << ", " << describe(s);
        }
    }
}

TEST(ImageFormats, OnlyTheClampWithBothClampsOffIsTheIdentity) {
    EXPECT_TRUE(zqf::kClampCore.isIdentity(clampValues(0, 4, 0, 1, 0, 0, 1).data()));
    EXPECT_TRUE(zqf::kClampCore.isIdentity(clampValues(-1, 4, 0, 1, -3, 0, 1).data()));
    EXPECT_FALSE(zqf::kClampCore.isIdentity(clampValues(1, 4, 0, 1, 0, 0, 1).data()));
    EXPECT_FALSE(zqf::kClampCore.isIdentity(clampValues(0, 4, 0, 1, 1, 0, 1).data()));
    EXPECT_FALSE(zqf::kSoftClipCore.isIdentity(softClipValues(4, 1, 0.5).data()));
}

// ---- Every channel value of the alpha-last integer formats ----

// Every 8-bit value in red (across) and green (down), blue at or below both, alpha running over
// every value; at 16 bits every value in red and, scattered, in green and blue, the second half
// of the image with green and blue at or below red, so that every largest channel comes up in
// "Value" beside smaller ones.
void fillEveryValue(Image& image) {
    const Format& f = image.format;
    const unsigned values = static_cast<unsigned>(f.fullScale) + 1;
    const unsigned pixels = static_cast<unsigned>(image.width * image.height);
    for (int y = image.y0; y < image.y0 + image.height; ++y) {
        for (int x = image.x0; x < image.x0 + image.width; ++x) {
            const unsigned i = static_cast<unsigned>((y - image.y0) * image.width + (x - image.x0));
            unsigned c[4];
            if (f.bitDepth == 8) {
                c[0] = i % image.width % values;
                c[1] = i / image.width % values;
                c[2] = (c[0] < c[1] ? c[0] : c[1]) * (i % 3) / 2;
                c[3] = (i * 5 + 3) % values;
            } else {
                c[0] = i % values;
                c[1] = static_cast<unsigned>((std::uint64_t{i} * 7919) % values);
                c[2] = static_cast<unsigned>((std::uint64_t{i} * 104729 + 11) % values);
                c[3] = (i * 31) % values;
                if (i >= pixels / 2) {
                    c[1] %= c[0] + 1;
                    c[2] %= c[0] + 1;
                }
            }
            std::uint8_t* p = image.at(x, y);
            for (int k = 0; k < 4; ++k) {
                p[k * channelBytes(f)] = static_cast<std::uint8_t>(c[k]);
                if (f.bitDepth == 16)
                    p[k * channelBytes(f) + 1] = static_cast<std::uint8_t>(c[k] >> 8);
            }
        }
    }
}

const Format kIntegerRgba[] = {{ChannelOrder::Rgba, 8, 255, "RGBA 8"},
                               {ChannelOrder::Rgba, 16, 65535, "RGBA 16"}};

// The image of every value, 256 pixels square (at 16 bits that is every value once), and the
// whole of it as the rectangle.
struct EveryValue {
    Image input;
    Bounds rect;
    explicit EveryValue(const Format& f) : input(f, 256, 256, 3, -2, 0), rect{3, -2, 258, 253} {
        fillEveryValue(input);
    }
};

// Every setting over the image of every value in each alpha-last integer format, rendered by
// render(setting, every, output), against the rules.
template <class Render>
void checkEveryValue(Render render) {
    for (const Format& f : kIntegerRgba) {
        EveryValue every(f);
        for (const Setting& s : settings()) {
            Image output(f, 256, 256, 3, -2, 0xA5);
            const std::vector<std::uint8_t> want = expected(every.input, output, every.rect, s);
            render(s, every, output);
            ASSERT_TRUE(output.bytes == want) << f.name << ", " << describe(s);
        }
    }
}

TEST(ImageFormats, EveryChannelValueOfAlphaLastIntegerPixelsFollowsThePixelRules) {
    checkEveryValue([](const Setting& s, EveryValue& every, Image& output) {
        s.effect->render(every.rect, every.input.view(), output.view(), s.values.data());
    });
}

// The lanes a render can take, each on its own whatever the processor would pick: the clamp's
// SSE2 vectors over whole rows, and the soft clip with its wider rows turned off or in AVX2 alone
// (no AVX-512 or VBMI rows).
enum class Lanes { kSse2, kAvx2 };

template <class Pixel>
void clampRowsInSse2(const Image& input, Image& output, const zqf::ClampSettings& c) {
    Image& in = const_cast<Image&>(input);
    for (int y = input.y0; y < input.y0 + input.height; ++y) {
        const std::ptrdiff_t done = zqf::clampVectorRun<zqf::Sse2Lanes>(
            reinterpret_cast<const Pixel*>(in.at(input.x0, y)),
            reinterpret_cast<Pixel*>(output.at(input.x0, y)), input.width, c, false);
        ASSERT_EQ(done, input.width);
    }
}

void renderInLanes(const Setting& s, Lanes lanes, EveryValue& every, Image& output) {
    const double* v = s.values.data();
    if (s.effect == &zqf::kSoftClipCore) {
        zqf::SoftClipSettings settings = zqf::softClipSettingsFromValues(v);
        settings.avx2Rows = lanes == Lanes::kAvx2;
        settings.avx512Rows = false;
        settings.byteRowsVbmi = false;
        zqf::softClipImage(every.rect, every.input.view(), output.view(), settings);
    } else if (lanes == Lanes::kSse2) {
        const zqf::ClampSettings c = zqf::clampSettingsFromValues(v);
        if (every.input.format.bitDepth == 8) {
            clampRowsInSse2<zqf::RgbaPixel8>(every.input, output, c);
        } else {
            clampRowsInSse2<zqf::RgbaPixel16>(every.input, output, c);
        }
    } else {
        s.effect->render(every.rect, every.input.view(), output.view(), v);
    }
}

class AlphaLastIntegerLanes : public ::testing::TestWithParam<Lanes> {
protected:
    void SetUp() override {
        if (GetParam() == Lanes::kAvx2 && !zqf::avx2Available()) {
            GTEST_SKIP() << "this build or processor has no AVX2";
        }
    }
};

TEST_P(AlphaLastIntegerLanes, TakeEveryChannelValueAsThePixelRules) {
    const Lanes lanes = GetParam();
    checkEveryValue([lanes](const Setting& s, EveryValue& every, Image& output) {
        renderInLanes(s, lanes, every, output);
    });
}

INSTANTIATE_TEST_SUITE_P(ImageFormats, AlphaLastIntegerLanes,
                         ::testing::Values(Lanes::kSse2, Lanes::kAvx2),
                         [](const ::testing::TestParamInfo<Lanes>& lanes) {
                             return lanes.param == Lanes::kSse2 ? std::string("Sse2")
                                                                : std::string("Avx2");
                         });

}  // namespace
