#include "OfxMask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace zqf {
namespace bench {

namespace {

// The ellipse's distance of pixel (x, y) from the centre, 1 on the ellipse touching the frame's
// edges.
float distanceAt(int x, int y, int width, int height) {
    const float u = (2.0f * (static_cast<float>(x) + 0.5f) - static_cast<float>(width)) /
                    static_cast<float>(width);
    const float v = (2.0f * (static_cast<float>(y) + 0.5f) - static_cast<float>(height)) /
                    static_cast<float>(height);
    return std::sqrt(u * u + v * v);
}

float maskAt(int x, int y, int width, int height) {
    return std::min(std::max(2.0f - 2.0f * distanceAt(x, y, width, height), 0.0f), 1.0f);
}

// A mask value as the image's sample: 8 and 16 bits rounded to their white of 255 and 65535.
void store(float value, std::uint8_t* sample) {
    *sample = static_cast<std::uint8_t>(std::lround(value * 255.0f));
}
void store(float value, std::uint16_t* sample) {
    *sample = static_cast<std::uint16_t>(std::lround(value * 65535.0f));
}
void store(float value, float* sample) { *sample = value; }

template <class Sample>
void fillAs(ofxhost::HostImage& mask) {
    const OfxRectI& b = mask.bounds();
    for (int y = b.y1; y < b.y2; ++y) {
        for (int x = b.x1; x < b.x2; ++x) {
            store(maskAt(x - b.x1, y - b.y1, mask.width(), mask.height()),
                  mask.samples<Sample>(x, y));
        }
    }
}

}  // namespace

void fillMask(ofxhost::HostImage& mask) {
    const std::string& depth = mask.spec().depth;
    if (depth == kOfxBitDepthByte) return fillAs<std::uint8_t>(mask);
    if (depth == kOfxBitDepthShort) return fillAs<std::uint16_t>(mask);
    fillAs<float>(mask);
}

}  // namespace bench
}  // namespace zqf
