// RGBA pixels rendered through the alpha composite, for the tests of its tables: an effect's values
// from a few settings, images of random bytes, masks of random samples, and where two renders
// differ first. Images are held as their bytes, 8-bit RGBA unless a format says otherwise.
#pragma once

#include "AlphaComposite.h"
#include "EffectCore.h"
#include "ImageView.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zqf {
namespace test {

const PixelFormat kRgba8 = {ChannelOrder::Rgba, 8, 255};
const PixelFormat kRgba16 = {ChannelOrder::Rgba, 16, 65535};

inline std::size_t pixelBytes(const PixelFormat& f) {
    return (f.order == ChannelOrder::Rgb ? 3 : 4) * static_cast<std::size_t>(f.bitDepth / 8);
}

struct Setting {
    int param;
    double value;
};

// The effect's defaults with settings applied.
inline std::vector<double> valuesOf(const EffectCore& core, const std::vector<Setting>& settings) {
    std::vector<double> v(static_cast<std::size_t>(core.paramCount));
    for (int i = 0; i < core.paramCount; ++i) v[i] = core.params[i].dephault;
    for (const Setting& s : settings) v[s.param] = s.value;
    return v;
}

// A copy of the effect that says nothing of how it works its channels, so that the composite
// works every pixel through the effect's render, in passes of its own.
inline EffectCore workedCopy(const EffectCore& core) {
    EffectCore worked = core;
    worked.channelsApart = nullptr;
    worked.scalesByLargest = nullptr;
    worked.compositeInOnePass = nullptr;
    return worked;
}

// A float the division by alpha and the effects must take care of, or one in [-1, 4) a third of
// the time: zero of either sign, negative, tiny, subnormal, huge, infinite and NaN of either sign.
inline float specialFloat(std::mt19937& random) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.0f,  -0.0f,  1.0f,    0.5f,     -0.25f, 2.0f, 1e-30f, 1e-45f, 1e-40f,
                            3e38f, -3e38f, FLT_MAX, -FLT_MAX, inf,    -inf, nan,    -nan};
    if (random() % 3 == 0) return std::uniform_real_distribution<float>(-1.0f, 4.0f)(random);
    return values[random() % (sizeof values / sizeof values[0])];
}

// Bit for bit, but two NaNs match whatever their signs and payloads: the NaN of an operation on
// two NaNs is the operand the compiler put first, and differently built code may put either first.
inline bool sameFloats(const float* a, const float* b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0 &&
            !(std::isnan(a[i]) && std::isnan(b[i]))) {
            return false;
        }
    }
    return true;
}

inline std::vector<std::uint8_t> noise(std::size_t pixels, const PixelFormat& format = kRgba8) {
    std::mt19937 random(17);
    std::vector<std::uint8_t> p(pixels * pixelBytes(format));
    for (std::uint8_t& b : p) b = static_cast<std::uint8_t>(random());
    return p;
}

// A mask of random samples (floats from -0.25 to 1.25) for an image of width by height, of its
// own depth, channels and scale, inside the image by a few of its pixels on every side.
struct Mask {
    // run: pixels in a row of one random value, so that runs of one mask value show too.
    Mask(int width, int height, int channels, int bitDepth = 8, double scale = 1.0, int run = 1) {
        const int w = static_cast<int>(std::ceil(width * scale));
        const int h = static_cast<int>(std::ceil(height * scale));
        const int sample = bitDepth / 8;
        bytes.resize(static_cast<std::size_t>(w * h * channels * sample));
        std::mt19937 random(5);
        for (std::size_t i = 0; i < bytes.size(); i += static_cast<std::size_t>(sample)) {
            if (bitDepth == 32) {
                const float v = std::uniform_real_distribution<float>(-0.25f, 1.25f)(random);
                std::memcpy(&bytes[i], &v, sizeof v);
            } else {
                for (int k = 0; k < sample; ++k) bytes[i + k] = static_cast<std::uint8_t>(random());
            }
        }
        const std::size_t pixelBytes = static_cast<std::size_t>(channels * sample);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const std::size_t pixel = i / pixelBytes;
            bytes[i] = bytes[(pixel - pixel % static_cast<std::size_t>(run)) * pixelBytes +
                             i % pixelBytes];
        }
        const int left = 3;
        const int top = 2;
        image = {&bytes[static_cast<std::size_t>((top * w + left) * channels * sample)],
                 w * channels * sample,
                 {left, top, w - 6, h - 4},
                 bitDepth,
                 channels,
                 scale,
                 scale};
    }
    std::vector<std::uint8_t> bytes;
    MaskImage image;
};

inline std::vector<std::uint8_t> rendered(const EffectCore& core, const std::vector<double>& values,
                                          const Composite& composite,
                                          std::vector<std::uint8_t> pixels, int width,
                                          const PixelFormat& format = kRgba8) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * pixelBytes(format);
    const int height = static_cast<int>(pixels.size() / rowBytes);
    std::vector<std::uint8_t> out(pixels.size(), 0xE7);
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(rowBytes);
    const ImageView in = {pixels.data(), stride, 0, 0, format};
    const ImageView to = {out.data(), stride, 0, 0, format};
    renderComposited(core, Bounds{0, 0, width - 1, height - 1}, in, to, values.data(), composite);
    return out;
}

// The first pixel at which two renders differ, with the input's, its bytes, for a failure message.
inline std::string firstDifference(const std::vector<std::uint8_t>& in,
                                   const std::vector<std::uint8_t>& a,
                                   const std::vector<std::uint8_t>& b,
                                   const PixelFormat& format = kRgba8) {
    const std::size_t size = pixelBytes(format);
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i]) ++i;
    const std::size_t px = i / size * size;
    std::string text = "pixel " + std::to_string(i / size) + ":";
    for (const auto* bytes : {&in, &a, &b}) {
        text += " (";
        for (std::size_t k = 0; k < size; ++k) text += std::to_string((*bytes)[px + k]) + " ";
        text += ")";
    }
    return text + " in, by the table, worked";
}

// A test name from a case's text: letters and digits kept, anything else '_'.
inline std::string testName(const char* text) {
    std::string name;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        const bool kept =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += kept ? c : '_';
    }
    return name;
}

}  // namespace test
}  // namespace zqf
