// An image in memory as the kernels see it, whichever host handed it over: where its pixels lie,
// how they are laid out, and the value of white. The pixel at (x, y) lies at
// data + (y - y0) * rowBytes + (x - x0) * pixel size; rowBytes is negative where rows run
// backwards in memory (an image stored bottom-up).
#pragma once

#include <cstddef>
#include <cstdint>

#include "PixelTypes.h"

namespace zqf {

// The channels in memory order. Rgb has no alpha.
enum class ChannelOrder { Argb, Rgba, Rgb };

struct PixelFormat {
    ChannelOrder order;
    int bitDepth;   // 8, 16 or 32 (float)
    int fullScale;  // the channel value of white: 255, 32768 or 65535; 1 for float
};

struct ImageView {
    void* data;  // the pixel at (x0, y0)
    std::ptrdiff_t rowBytes;
    std::int32_t x0;
    std::int32_t y0;
    PixelFormat format;
};

// The formats the kernels take: the host application's alpha-first pixels (white 255, 32768 and
// 1.0), and alpha-last and alpha-less pixels with white at 255, 65535 and 1.0.
inline bool kernelsTake(const PixelFormat& f) {
    switch (f.bitDepth) {
    case 8:
        return f.fullScale == 255;
    case 16:
        return f.fullScale == (f.order == ChannelOrder::Argb ? 32768 : kFullRange16);
    case 32:
        return f.fullScale == 1;
    default:
        return false;
    }
}

// The address of the pixel at (x, y), formed in pointer-sized arithmetic so that frames over
// 2^31 - 1 bytes and negative row bytes are addressed correctly.
template <class Pixel>
Pixel* pixelAt(const ImageView& image, std::int32_t x, std::int32_t y) {
    char* row = static_cast<char*>(image.data) +
                (static_cast<std::ptrdiff_t>(y) - image.y0) * image.rowBytes;
    return reinterpret_cast<Pixel*>(row) + (static_cast<std::ptrdiff_t>(x) - image.x0);
}

}  // namespace zqf
