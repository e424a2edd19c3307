// zqf-demo-frame OUTPUT.exr: the synthetic HDR test frame of ./run demo. Ramps show each curve
// channel by channel, patches show how hues keep or lose their ratios at rising intensities,
// highlights reach well past 4.0, and a signed ramp carries negative values.
// zqf-demo-frame --element OUTPUT.exr: a premultiplied element on transparent black, to be laid
// over a background: glowing discs whose straight colour is far above 1 inside soft edges, where
// reading premultiplied colour as straight shows (the edge's colour escapes the limit, and a
// minimum raises the transparent area's colour).
#include "ImageFile.h"
#include "ToolError.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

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

const int kElementWidth = 480;
const int kElementHeight = 270;

struct Disc {
    float x, y, radius, edge;  // alpha falls from 1 to 0 over `edge` pixels inside the radius
    float alpha;               // at the centre
    float color[3];            // straight
};
const Disc kDiscs[] = {{170, 135, 100, 60, 1.0f, {3.0f, 1.2f, 0.3f}},
                       {360, 95, 70, 50, 0.6f, {0.3f, 1.5f, 2.5f}},
                       {370, 205, 45, 40, 1.0f, {2.0f, 2.0f, 2.0f}}};

// The discs laid over one another, premultiplied: each one's colour times its alpha, over what
// lies beneath.
void elementPixelAt(int x, int y, float p[4]) {
    p[0] = p[1] = p[2] = p[3] = 0.0f;
    for (const Disc& d : kDiscs) {
        const float r = std::sqrt((x - d.x) * (x - d.x) + (y - d.y) * (y - d.y));
        const float t = std::min(1.0f, std::max(0.0f, (d.radius - r) / d.edge));
        const float a = d.alpha * t * t * (3.0f - 2.0f * t);
        for (int c = 0; c < 3; ++c) p[c] = d.color[c] * a + p[c] * (1.0f - a);
        p[3] = a + p[3] * (1.0f - a);
    }
}

Image frame(int width, int height) {
    Image image;
    image.spec = OIIO::ImageSpec(width, height, 4, OIIO::TypeDesc::FLOAT);
    image.kind = zqf::tool::SampleKind::kFloat;
    image.samples.resize(std::size_t(width) * height * 4);
    return image;
}

Image testFrame() {
    Image image = frame(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            float* p = &image.samples[(std::size_t(y) * kWidth + x) * 4];
            pixelAt(x, y, p);
            p[3] = 1.0f;
        }
    }
    return image;
}

Image element() {
    Image image = frame(kElementWidth, kElementHeight);
    for (int y = 0; y < kElementHeight; ++y)
        for (int x = 0; x < kElementWidth; ++x)
            elementPixelAt(x, y, &image.samples[(std::size_t(y) * kElementWidth + x) * 4]);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    const bool isElement = argc == 3 && std::string(argv[1]) == "--element";
    if (argc != 2 && !isElement) {
        std::cerr << "usage: zqf-demo-frame [--element] OUTPUT.exr\n";
        return zqf::tool::kExitRefused;
    }
    try {
        zqf::tool::writeImage(argv[argc - 1], isElement ? element() : testFrame());
    } catch (const std::runtime_error& failure) {
        std::cerr << "zqf-demo-frame: " << failure.what() << "\n";
        return zqf::tool::kExitFailure;
    }
    return 0;
}
