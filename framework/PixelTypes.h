// The pixels the kernels work on, named by their channel order in memory. The alpha-first ones
// have the layout of the host application's 8-, 16- and 32-bit pixels; the alpha-last ones are
// OpenFX's RGBA pixels. White is kMaxChannel8 at 8 bits, kMaxChannel16 in an alpha-first 16-bit
// pixel, kFullRange16 in an alpha-last one and 1 in a float pixel.
#pragma once

#include <cstdint>
#include <type_traits>

namespace zqf {

struct ArgbPixel8 {
    std::uint8_t alpha;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

struct ArgbPixel16 {
    std::uint16_t alpha;
    std::uint16_t red;
    std::uint16_t green;
    std::uint16_t blue;
};

struct ArgbPixelFloat {
    float alpha;
    float red;
    float green;
    float blue;
};

struct RgbaPixel8 {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;
};

struct RgbaPixel16 {
    std::uint16_t red;
    std::uint16_t green;
    std::uint16_t blue;
    std::uint16_t alpha;
};

struct RgbaPixelFloat {
    float red;
    float green;
    float blue;
    float alpha;
};

const int kMaxChannel8 = 255;
const int kMaxChannel16 = 32768;
// White of a 16-bit channel that runs over the whole of its range.
const int kFullRange16 = 65535;

// Whether a pixel type holds floats rather than integer channels.
template <class Pixel>
constexpr bool kFloatPixel = std::is_floating_point<decltype(Pixel::red)>::value;

}  // namespace zqf
