// The alpha composite copies the pixels the effect keeps instead of working them. Held here: the
// copies give the very bits the float work gives, for the clamp at settings whose kept ranges
// differ, in every format, premultiplied and straight, with masks and mixes; and the copies are
// made where they should be, so the comparison is not between two renders of the same path.
#include "AlphaComposite.h"
#include "ClampParams.h"
#include "EffectCore.h"
#include "ImageView.h"
#include "KeptBlocks.h"
#include "KeptPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zqf::Bounds;
using zqf::ChannelOrder;
using zqf::Composite;
using zqf::EffectCore;
using zqf::ImageView;
using zqf::KeptTest;
using zqf::MaskImage;
using zqf::PixelFormat;

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// One departure from the defaults: param is an index into the value array that clampValues builds,
// so a case lists only what it changes.
struct Setting {
    int param;
    double value;
};

// Starts from the core's own defaults and then writes the given settings over them, so an empty
// list gives the defaults and a parameter listed twice takes its last value. The array is sized by
// CLAMP_NUM_PARAMS but filled up to paramCount, which therefore must not be the larger.
std::vector<double> clampValues(const std::vector<Setting>& settings) {
    std::vector<double> v(zqf::CLAMP_NUM_PARAMS);
    for (int i = 0; i < zqf::kClampCore.paramCount; ++i) v[i] = zqf::kClampCore.params[i].dephault;
    for (const Setting& s : settings) v[s.param] = s.value;
    return v;
}

// The name only labels failures. The position in kCases matters, though:
// TestsWhereTheClampKeepsValues takes the settings of entries 4, 5 and 8 by index, so new cases
// belong at the end.
struct ClampCase {
    const char* name;
    std::vector<Setting> settings;
};

// Popup choices are 1-based: Lightness, Luma, RGB, Value.
const ClampCase kCases[] = {
    {"defaults", {}},
    {"rgb", {{zqf::CLAMP_RGB_MAX_TYPE, 3}}},
    {"wide", {{zqf::CLAMP_RGB_MIN, -1}, {zqf::CLAMP_RGB_MAX, 2}}},
    {"unbounded", {{zqf::CLAMP_RGB_MIN, -kInf}, {zqf::CLAMP_RGB_MAX, kInf}}},
    {"narrow", {{zqf::CLAMP_RGB_MIN, 0.25}, {zqf::CLAMP_RGB_MAX, 0.75}}},
    {"luma", {{zqf::CLAMP_RGB_MAX_TYPE, 2}}},
    {"lightness", {{zqf::CLAMP_RGB_MAX_TYPE, 1}}},
    {"alpha", {{zqf::CLAMP_ALPHA_ENABLE, 1}}},
    {"alpha narrow",
     {{zqf::CLAMP_ALPHA_ENABLE, 1}, {zqf::CLAMP_ALPHA_MIN, 0.2}, {zqf::CLAMP_ALPHA_MAX, 0.8}}},
    {"colour off", {{zqf::CLAMP_COLOR_ENABLE, 0}}},
    {"minimum above maximum", {{zqf::CLAMP_RGB_MIN, 0.8}, {zqf::CLAMP_RGB_MAX, 0.2}}},
};

// Rows of kWidth pixels in working floats, red, green, blue, alpha: eight of an ordinary pixel,
// then eight of a special one, so that whole 16-byte blocks of every format hold one kind alone. A
// row is the most a copy can reach: it stops at the first block not kept.
const std::size_t kWidth = 16;

// Gives one row per special pixel, 23 rows or 368 pixels in all. The tests get their image height
// by dividing by kWidth, so each special must add exactly kWidth pixels.
std::vector<std::vector<float>> pixelRuns() {
    // Colours equal to alpha, then red, blue and green above it in turn, so that a test
    // overlooking one channel shows. After them come values where comparisons and divisions turn:
    // zero alpha under a colour, both signs of zero, negatives, NaN, infinities, denormals and
    // numbers near the largest float. In the last two, 0.25 and 0.75 are exactly the limits of the
    // "narrow" case.
    const std::vector<std::vector<float>> special = {{0, 0, 0, 0},
                                                     {0.5f, 0.5f, 0.5f, 0.5f},
                                                     {0.6f, 0.2f, 0.1f, 0.5f},
                                                     {0.1f, 0.2f, 0.6f, 0.5f},
                                                     {0.1f, 0.6f, 0.2f, 0.5f},
                                                     {0.2f, 0.1f, 0, 1},
                                                     {1, 1, 1, 1},
                                                     {0.3f, 0, 0, 0},
                                                     {-0.0f, 0.1f, 0, 0.5f},
                                                     {0.1f, 0.1f, 0.1f, -0.0f},
                                                     {-0.1f, 0.1f, 0.1f, 0.5f},
                                                     {0.1f, 0.1f, 0.1f, 2},
                                                     {1.5f, 1, 1, 2},
                                                     {kNaN, 0.1f, 0.1f, 0.5f},
                                                     {0.1f, 0.1f, 0.1f, kNaN},
                                                     {kInf, 0.1f, 0.1f, 0.5f},
                                                     {0.1f, 0.1f, 0.1f, kInf},
                                                     {1e-40f, 0, 0, 1e-40f},
                                                     {0.1f, 0.1f, 0.1f, 1e-45f},
                                                     {-kInf, 0, 0, 1},
                                                     {3e38f, 3e38f, 0, 3e38f},
                                                     {0.25f, 0.75f, 0.5f, 0.8f},
                                                     {0.75f, 0.25f, 0.5f, 0.75f}};
    // No colour exceeds alpha, and green equals it, the edge of what a premultiplied pixel may
    // hold. At 8 bits it is stored as 64, 128, 32, 128.
    const std::vector<float> ordinary = {0.25f, 0.5f, 0.125f, 0.5f};
    std::vector<std::vector<float>> pixels;
    // The ordinary run has to come first: a copy starts at the left of the row and ends at the
    // first block it can't keep, so a leading special pixel could end it before anything was
    // copied.
    for (const std::vector<float>& s : special) {
        for (int i = 0; i < 8; ++i) pixels.push_back(ordinary);
        for (int i = 0; i < 8; ++i) pixels.push_back(s);
    }
    return pixels;
}

// channels repeats what the order in format implies, for sizing the buffers: 4 samples a pixel
// with alpha, 3 without.
struct Format {
    const char* name;
    PixelFormat format;
    int channels;
};

// The rows of TestsWhereTheClampKeepsValues pick formats by their index here, so reordering this
// list changes what they check.
const Format kFormats[] = {{"RGBA 8", {ChannelOrder::Rgba, 8, 255}, 4},
                           {"RGBA 16", {ChannelOrder::Rgba, 16, 65535}, 4},
                           {"RGBA float", {ChannelOrder::Rgba, 32, 1}, 4},
                           {"RGB 8", {ChannelOrder::Rgb, 8, 255}, 3},
                           {"RGB float", {ChannelOrder::Rgb, 32, 1}, 3}};

// The pixels stored in a format: integers rounded from the working value (NaN and negatives as 0,
// above 1 as white).
std::vector<unsigned char> storedImage(const Format& f, const std::vector<std::vector<float>>& px) {
    // Bytes per sample: 1, 2 or 4. RGB formats read only the first three values of a pixel and
    // drop its alpha, so 368 pixels take 1104 bytes in RGB 8 and 2944 in RGBA 16.
    const std::size_t sample = static_cast<std::size_t>(f.format.bitDepth / 8);
    std::vector<unsigned char> bytes(px.size() * f.channels * sample);
    for (std::size_t k = 0; k < px.size(); ++k) {
        for (int c = 0; c < f.channels; ++c) {
            const float v = px[k][c];
            unsigned char* at = &bytes[(k * f.channels + c) * sample];
            // Limiting comes before the casts because converting a float outside the integer
            // type's range is undefined. NaN fails v > 0 and so ends as 0. With the half added,
            // truncation rounds: 0.6 gives 153.5 and is stored as 153.
            const float limited = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
            if (f.format.bitDepth == 8) {
                *at = static_cast<unsigned char>(limited * 255.0f + 0.5f);
            } else if (f.format.bitDepth == 16) {
                const std::uint16_t s = static_cast<std::uint16_t>(limited * 65535.0f + 0.5f);
                std::memcpy(at, &s, 2);
            } else {
                // Floats are stored from v, not from limited, so NaN, infinities, -0, denormals
                // and values above 1 reach the render with their bits intact.
                std::memcpy(at, &v, 4);
            }
        }
    }
    return bytes;
}

// Renders the whole image through the composite into a new buffer of the same size. The rows are
// packed without padding, so in.size() must be a multiple of height.
std::vector<unsigned char> render(const EffectCore& core, const std::vector<double>& values,
                                  const Format& f, const std::vector<unsigned char>& in,
                                  std::size_t height, const Composite& composite) {
    // Both renders being compared start from the same fill, so a pixel that only one of them
    // leaves unwritten shows up as a difference unless its result happens to equal the fill.
    std::vector<unsigned char> out(in.size(), 0xcd);
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(in.size() / height);
    // ImageView holds a writable pointer, hence the cast. The caller passes the same input to both
    // renders, so it has to stay unchanged.
    const ImageView input = {const_cast<unsigned char*>(in.data()), rowBytes, 0, 0, f.format};
    const ImageView output = {out.data(), rowBytes, 0, 0, f.format};
    // Bounds include their last column and row: 16 pixels by 23 rows is 0 to 15 and 0 to 22.
    const Bounds rect = {0, 0, static_cast<std::int32_t>(kWidth - 1),
                         static_cast<std::int32_t>(height - 1)};
    zqf::renderComposited(core, rect, input, output, values.data(), composite);
    return out;
}

// Renders each combination twice, with the clamp as it is and with a copy of it that has no
// keptRange and so gives the composite nothing to copy by, then compares the outputs. That makes
// 11 cases in 5 formats and 4 ways, 220 comparisons.
TEST(KeptPixels, CopiesGiveTheFloatWorksBits) {
    EffectCore unknowing = zqf::kClampCore;
    unknowing.keptRange = nullptr;
    const std::vector<std::vector<float>> pixels = pixelRuns();
    const std::size_t height = pixels.size() / kWidth;
    std::vector<float> maskValues(pixels.size());
    const float weights[] = {0.0f, 0.3f, 1.0f, 0.7f};
    // The weight changes every three pixels, so any four neighbours hold at least two weights, and
    // the pattern shifts from row to row because 16 is no multiple of 3. Row 0 begins 0, 0, 0, 0.3
    // and row 1 begins 0.3, 0.3, 1, 1.
    for (std::size_t k = 0; k < maskValues.size(); ++k) maskValues[k] = weights[k / 3 % 4];
    // Points into maskValues, and the ways below point to the mask, so both must outlive the
    // renders. Its bounds match the rendered rectangle exactly.
    const MaskImage mask = {
        maskValues.data(),
        static_cast<std::ptrdiff_t>(kWidth * sizeof(float)),
        {0, 0, static_cast<std::int32_t>(kWidth - 1), static_cast<std::int32_t>(height - 1)},
        32,
        1,
        1.0,
        1.0};
    struct Way {
        const char* name;
        Composite composite;
    };
    const Way ways[] = {{"premultiplied", {true, 1.0f, nullptr, false}},
                        {"premultiplied, masked", {true, 0.8f, &mask, false}},
                        {"straight, mix", {false, 0.5f, nullptr, false}},
                        {"straight, masked", {false, 1.0f, &mask, true}}};
    for (const ClampCase& c : kCases) {
        const std::vector<double> values = clampValues(c.settings);
        for (const Format& f : kFormats) {
            const std::vector<unsigned char> in = storedImage(f, pixels);
            for (const Way& w : ways) {
                SCOPED_TRACE(std::string(c.name) + ", " + f.name + ", " + w.name);
                const std::vector<unsigned char> copied =
                    render(zqf::kClampCore, values, f, in, height, w.composite);
                const std::vector<unsigned char> worked =
                    render(unknowing, values, f, in, height, w.composite);
                // Comparing stored bytes is stricter than comparing floats: -0 and +0 count as
                // different, while a NaN matches a NaN of the same bits.
                EXPECT_EQ(copied, worked);
            }
        }
    }
}

// SSE2's blocks, which processors without AVX2 take and the others take only around AVX2's, copy
// as far as copyKept does on every row above: its rows hold whole blocks of either width.
TEST(KeptPixels, Sse2BlocksCopyAsFarAsCopyKept) {
    const std::vector<std::vector<float>> pixels = pixelRuns();
    const std::size_t height = pixels.size() / kWidth;
    const Composite ways[] = {{true, 1.0f, nullptr, false}, {false, 0.5f, nullptr, false}};
    for (const ClampCase& c : kCases) {
        const std::vector<double> values = clampValues(c.settings);
        for (const Format& f : kFormats) {
            const std::vector<unsigned char> in = storedImage(f, pixels);
            const std::size_t rowBytes = in.size() / height;
            const std::size_t pixelBytes = rowBytes / kWidth;
            for (const Composite& w : ways) {
                // The test depends on the settings, the way and the format but not on the pixels,
                // so one serves every row.
                const KeptTest test = zqf::keptTest(zqf::kClampCore, values.data(), w, f.format);
                for (std::size_t y = 0; y < height; ++y) {
                    SCOPED_TRACE(std::string(c.name) + ", " + f.name + ", row " +
                                 std::to_string(y));
                    const unsigned char* row = &in[y * rowBytes];
                    std::vector<char> a(rowBytes), b(rowBytes);
                    const std::ptrdiff_t copied =
                        zqf::copyKept(test, row, a.data(), kWidth, pixelBytes, false);
                    const std::size_t blocks =
                        zqf::kept_blocks::copyKeptBlocks<zqf::kept_blocks::Sse2Blocks>(
                            test, reinterpret_cast<const char*>(row), b.data(), rowBytes, false);
                    // copyKept counts pixels and copyKeptBlocks counts bytes, hence the factor: 8
                    // pixels of RGBA 8 are 32 bytes. Whole RGB 8 rows come out even too, as 16
                    // pixels of 3 bytes fill three 16-byte blocks.
                    EXPECT_EQ(blocks, static_cast<std::size_t>(copied) * pixelBytes);
                }
            }
        }
    }
}

// Which test each render makes; a kind other than None is what lets a render copy.
TEST(KeptPixels, TestsWhereTheClampKeepsValues) {
    const Composite premultiplied = {true, 1.0f, nullptr, false};
    const Composite mixed = {false, 0.5f, nullptr, false};
    struct Row {
        const char* name;
        std::vector<Setting> settings;
        int format;  // in kFormats
        Composite composite;
        KeptTest::Kind kind;
    };
    // Straight 8-bit values can't leave 0 to 1, so the defaults keep them all without looking.
    // Premultiplied ones need a test per pixel, since a colour above its alpha stands for more
    // than 1; RGB has no alpha to exceed and gets All again. Float samples can hold anything, so
    // even the defaults call for a test. Narrowed limits are tested for straight RGBA floats, but
    // give None for 8-bit or premultiplied pixels.
    const Row rows[] = {
        {"defaults, 8, premultiplied", {}, 0, premultiplied, KeptTest::Premultiplied8},
        {"defaults, 16, premultiplied", {}, 1, premultiplied, KeptTest::Premultiplied16},
        {"defaults, float, premultiplied", {}, 2, premultiplied, KeptTest::PremultipliedFloat},
        {"defaults, 8, mixed", {}, 0, mixed, KeptTest::All},
        {"defaults, RGB 8, premultiplied", {}, 3, premultiplied, KeptTest::All},
        {"defaults, float, mixed", {}, 2, mixed, KeptTest::StraightFloat},
        {"defaults, RGB float, mixed", {}, 4, mixed, KeptTest::None},
        {"narrow, 8, mixed", kCases[4].settings, 0, mixed, KeptTest::None},
        {"narrow, float, mixed", kCases[4].settings, 2, mixed, KeptTest::StraightFloat},
        {"narrow, float, premultiplied", kCases[4].settings, 2, premultiplied, KeptTest::None},
        {"luma, 8, mixed", kCases[5].settings, 0, mixed, KeptTest::None},
        {"alpha narrow, 16, premultiplied", kCases[8].settings, 1, premultiplied, KeptTest::None},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<double> values = clampValues(r.settings);
        EXPECT_EQ(
            zqf::keptTest(zqf::kClampCore, values.data(), r.composite, kFormats[r.format].format)
                .kind,
            r.kind);
    }
    const std::vector<double> values = clampValues({});
    // The soft clip gets None in the very format and way where the clamp gets Premultiplied8, so
    // its renders work each pixel.
    EXPECT_EQ(
        zqf::keptTest(zqf::kSoftClipCore, values.data(), premultiplied, kFormats[0].format).kind,
        KeptTest::None);
}

// A copy stops at the first block holding a pixel the effect may change, and the float test
// keeps -0 out, whose blend gives +0.
TEST(KeptPixels, CopiesStopAtTheFirstBlockNotKept) {
    const Composite premultiplied = {true, 1.0f, nullptr, false};
    const std::vector<double> values = clampValues({});
    const KeptTest bytes =
        zqf::keptTest(zqf::kClampCore, values.data(), premultiplied, kFormats[0].format);
    std::vector<std::uint8_t> in(4 * 16);
    for (std::size_t k = 0; k < 16; ++k) {
        in[4 * k] = 100;
        in[4 * k + 1] = 90;
        in[4 * k + 2] = 80;
        in[4 * k + 3] = 100;
    }
    // This is byte 37. The block holding it starts at byte 32 whether blocks are 16 or 32 bytes
    // wide, so the expected count of 8 pixels doesn't depend on the processor.
    in[4 * 9 + 1] = 101;  // green above alpha in pixel 9: the copy stops at its block
    std::vector<std::uint8_t> out(in.size());
    EXPECT_EQ(zqf::copyKept(bytes, in.data(), out.data(), 16, 4, false), 8);
    // Covers the 8 copied pixels of 4 bytes; what lies beyond the returned count is not checked.
    EXPECT_TRUE(std::equal(in.begin(), in.begin() + 32, out.begin()));

    const Composite mixed = {false, 0.5f, nullptr, false};
    const KeptTest floats =
        zqf::keptTest(zqf::kClampCore, values.data(), mixed, kFormats[2].format);
    // Two pixels of 16 bytes, the second with -0 in green. Since -0 compares equal to 0, a plain
    // range check would let it through and return 2. A 32-byte block would hold both pixels and be
    // refused whole, so the answer 1 also needs the 16-byte step to be tried.
    std::vector<float> f = {0.5f, 0.5f, 0.5f, 1.0f, 0.5f, -0.0f, 0.5f, 1.0f};
    std::vector<float> g(f.size());
    EXPECT_EQ(zqf::copyKept(floats, f.data(), g.data(), 2, 16, true), 1);
}

}  // namespace
