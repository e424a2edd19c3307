#include "BenchFrame.h"

#include <algorithm>
#include <cstdint>

namespace zqf {
namespace bench {

namespace {

// xorshift32: cheap, deterministic, and good enough to scatter pixel classes over the frame.
struct Random {
    std::uint32_t state;
    std::uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [lo, hi).
    float uniform(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
    }
};

// A graded plate: a soft gradient across the frame, most pixels ordinary colour, one in five a
// highlight well above 1 in one or more channels, a few negative from grading, a few black.
PF_PixelFloat scenePixel(Random& random, int x, int y, int width, int height) {
    const float gradient = 0.15f + 0.7f * (static_cast<float>(x) / width) *
                                       (0.5f + 0.5f * static_cast<float>(y) / height);
    PF_PixelFloat p;
    p.alpha = random.next() % 8 == 0 ? random.uniform(0.0f, 1.0f) : 1.0f;
    p.red = gradient * random.uniform(0.5f, 1.3f);
    p.green = gradient * random.uniform(0.5f, 1.3f);
    p.blue = gradient * random.uniform(0.5f, 1.3f);
    const std::uint32_t kind = random.next() % 100;
    if (kind < 20) {
        const float gain = random.uniform(1.5f, 12.0f);
        p.red *= gain;
        if (kind % 2 == 0) p.green *= gain;
        if (kind % 3 == 0) p.blue *= gain;
    } else if (kind < 25) {
        p.red = random.uniform(-0.4f, 0.05f);
        p.blue = random.uniform(-0.2f, 0.3f);
    } else if (kind < 28) {
        p.red = p.green = p.blue = 0.0f;
    }
    return p;
}

template <class Channel>
Channel integerChannel(float v, float full) {
    return static_cast<Channel>(std::min(std::max(v, 0.0f), 1.0f) * full + 0.5f);
}

template <class Pixel, class Channel>
Pixel integerPixel(const PF_PixelFloat& p, float full) {
    Pixel q;
    q.alpha = integerChannel<Channel>(p.alpha, full);
    q.red = integerChannel<Channel>(p.red, full);
    q.green = integerChannel<Channel>(p.green, full);
    q.blue = integerChannel<Channel>(p.blue, full);
    return q;
}

// The premultiplied frame's matte at column x: 0 over the left eighth, 1 over the right eighth,
// a ramp between, so that the division by alpha meets 0, every fraction and 1.
float matteAt(int x, int width) {
    const float f = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
    return std::min(std::max((f - 0.125f) / 0.75f, 0.0f), 1.0f);
}

PF_PixelFloat premultiplied(const PF_PixelFloat& p, float matte, bool limited) {
    PF_PixelFloat q;
    q.alpha = p.alpha * matte;
    const auto stored = [&](float c) {
        return (limited ? std::min(std::max(c, 0.0f), 1.0f) : c) * q.alpha;
    };
    q.red = stored(p.red);
    q.green = stored(p.green);
    q.blue = stored(p.blue);
    return q;
}

void store(host::World& world, int x, int y, const PF_PixelFloat& p) {
    switch (world.bitDepth()) {
    case 8:
        world.at<PF_Pixel8>(x, y) = integerPixel<PF_Pixel8, A_u_char>(p, PF_MAX_CHAN8);
        break;
    case 16:
        world.at<PF_Pixel16>(x, y) = integerPixel<PF_Pixel16, A_u_short>(p, PF_MAX_CHAN16);
        break;
    default:
        world.at<PF_PixelFloat>(x, y) = p;
        break;
    }
}

}  // namespace

void fillFrame(host::World& world, unsigned seed) {
    Random random = {seed | 1u};
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            store(world, x, y, scenePixel(random, x, y, world.width(), world.height()));
        }
    }
}

void fillPremultipliedFrame(host::World& world, unsigned seed) {
    Random random = {seed | 1u};
    const bool limited = world.bitDepth() != 32;
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            const PF_PixelFloat p = scenePixel(random, x, y, world.width(), world.height());
            store(world, x, y, premultiplied(p, matteAt(x, world.width()), limited));
        }
    }
}

}  // namespace bench
}  // namespace zqf
