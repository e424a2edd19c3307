// zqf-demo-frame OUTPUT.exr: the synthetic HDR test frame of ./run demo. Ramps show each curve
// channel by channel, patches show how hues keep or lose their ratios at rising intensities,
// highlights reach well past 4.0, and a signed ramp carries negative values.
#include "ImageFile.h"
#include "ToolError.h"

#include <cmath>
#include <iostream>

namespace {

using zqf::tool::Image;

const int kWidth = 960;
const int kHeight = 540;
const int kPatchTop = 180;
const int kPatchColumns = 8;
const int kPatchRows = 4;
const int kPatchWidth = 80;
const int kPatchHeight = (kHeight - kPatchTop) / kPatchRows;
const int kHighlightsLeft = kPatchColumns * kPatchWidth;

const float kHues[kPatchColumns][3] = {
    {1.0f, 0.1f, 0.05f}, {1.0f, 0.45f, 0.05f}, {0.9f, 0.85f, 0.1f}, {0.15f, 0.9f, 0.2f},
    {0.1f, 0.8f, 0.9f},  {0.1f, 0.2f, 1.0f},   {0.85f, 0.1f, 0.9f}, {0.9f, 0.85f, 0.8f}};
const float kIntensities[kPatchRows] = {0.5f, 1.0f, 2.0f, 4.0f};

struct Highlight {
    float x, y, radius, peak;
    float color[3];
};
const Highlight kHighlights[] = {{720, 260, 40, 2.0f, {1.0f, 0.9f, 0.7f}},
                                 {860, 330, 55, 6.0f, {1.0f, 1.0f, 1.0f}},
                                 {740, 450, 35, 4.0f, {0.6f, 0.8f, 1.0f}}};

void pixelAt(int x, int y, float rgb[3]) {
    const float across = static_cast<float>(x) / (kWidth - 1);
    if (y < 60) {
        rgb[0] = rgb[1] = rgb[2] = 4.0f * across;
    } else if (y < 150) {
        const int channel = (y - 60) / 30;
        rgb[0] = rgb[1] = rgb[2] = 0.0f;
        rgb[channel] = 4.0f * across;
    } else if (y < kPatchTop) {
        rgb[0] = rgb[1] = rgb[2] = 2.0f * across - 1.0f;
    } else if (x < kHighlightsLeft) {
        const int column = x / kPatchWidth;
        const float intensity = kIntensities[(y - kPatchTop) / kPatchHeight];
        for (int c = 0; c < 3; ++c) rgb[c] = kHues[column][c] * intensity;
    } else {
        rgb[0] = rgb[1] = rgb[2] = 0.05f;
        for (const Highlight& h : kHighlights) {
            const float d2 = (x - h.x) * (x - h.x) + (y - h.y) * (y - h.y);
            const float glow = h.peak * std::exp(-d2 / (2.0f * h.radius * h.radius / 4.0f));
            for (int c = 0; c < 3; ++c) rgb[c] += glow * h.color[c];
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zqf-demo-frame OUTPUT.exr\n";
        return zqf::tool::kExitRefused;
    }
    Image image;
    image.spec = OIIO::ImageSpec(kWidth, kHeight, 4, OIIO::TypeDesc::FLOAT);
    image.kind = zqf::tool::SampleKind::kFloat;
    image.samples.resize(std::size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            float* p = &image.samples[(std::size_t(y) * kWidth + x) * 4];
            pixelAt(x, y, p);
            p[3] = 1.0f;
        }
    }
    try {
        zqf::tool::writeImage(argv[1], image);
    } catch (const std::runtime_error& failure) {
        std::cerr << "zqf-demo-frame: " << failure.what() << "\n";
        return zqf::tool::kExitFailure;
    }
    return 0;
}
