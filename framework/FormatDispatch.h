// The one place where an image's pixel format becomes the kernels' pixel type, for every effect:
//
//   renderInFormat(rect, input, output, effect)
//
// calls effect.template rows<Pixel>(rect, input, output) with the pixel type of a format that has
// a path of its own, and for any other format the kernels take, effect.workingRow(in, out, count)
// on alpha-last float working pixels through forEachWorkingRow. A format the kernels do not take
// calls neither. A pixel type added here reaches every effect whose rows template takes it.
#pragma once

#include "Bounds.h"
#include "ImageView.h"
#include "PixelTypes.h"
#include "WorkingRows.h"

#include <cstddef>

namespace zqf {

template <class Effect>
void renderInFormat(Bounds rect, const ImageView& input, const ImageView& output,
                    const Effect& effect) {
    const PixelFormat& f = input.format;
    if (!kernelsTake(f)) return;
    if (f.order == ChannelOrder::Argb) {
        switch (f.bitDepth) {
        case 8:
            return effect.template rows<ArgbPixel8>(rect, input, output);
        case 16:
            return effect.template rows<ArgbPixel16>(rect, input, output);
        default:
            return effect.template rows<ArgbPixelFloat>(rect, input, output);
        }
    }
    if (f.order == ChannelOrder::Rgba) {
        switch (f.bitDepth) {
        case 8:
            return effect.template rows<RgbaPixel8>(rect, input, output);
        case 16:
            return effect.template rows<RgbaPixel16>(rect, input, output);
        default:
            return effect.template rows<RgbaPixelFloat>(rect, input, output);
        }
    }
    forEachWorkingRow(rect, input, output,
                      [&effect](const RgbaPixelFloat* in, RgbaPixelFloat* out,
                                std::ptrdiff_t count) { effect.workingRow(in, out, count); });
}

}  // namespace zqf
