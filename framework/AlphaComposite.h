// The alpha conventions around an effect, written once for every effect: premultiplied input, a
// mask and a mix. The effect itself keeps seeing straight colour, as the host application gives
// it:
//
//   renderComposited(core, rect, input, output, values, composite)
//
// writes rect of output as core.render would, with what composite asks around it.
//
// Premultiplied input. Where a pixel's alpha a is positive and finite, and every finite colour
// channel divided by it stays finite, the effect sees colour / a and alpha a, and its colour
// result is multiplied by its alpha result; a product that overflows while both factors are
// finite becomes the largest float of its sign. Any other pixel (alpha 0, negative, NaN or
// infinite, or so small that a channel's quotient overflows) has no straight colour: its colour
// is carried over as stored, and only its alpha goes through the effect. So transparent black stays
// transparent black unless an alpha clamp raises its alpha, and colour with alpha 0 (additive
// light) is kept as it is. A channel whose straight value the effect leaves unchanged, its alpha
// unchanged too, is carried over as stored, to the bit.
//
// Mask and mix. weight = mix x mask, and output = input + (effect - input) x weight in the image's
// stored values (premultiplied ones where the input is premultiplied), every channel alike. Where
// the weight is 0 the output is the input and where it is 1 the effect's result, each to the bit.
// Mix and the mask's values are taken between 0 and 1 (NaN as 0); outside the mask image's bounds
// the mask is 0, before an inversion.
//
// Integer pixels work in the working floats of the effects' own integer paths and are rounded
// once, at the end, by the same rule (half up, limited to the channel's range).
#pragma once

#include "Bounds.h"
#include "EffectCore.h"
#include "ImageView.h"

#include <cstddef>

namespace zqf {

// A mask image: its own depth, channels, bounds and resolution.
struct MaskImage {
    const void* data;  // the pixel at (bounds.left, bounds.top)
    std::ptrdiff_t rowBytes;
    Bounds bounds;  // the pixels it holds, in its own pixel grid
    int bitDepth;   // 8, 16 (white 65535) or 32 (float, white 1)
    int channels;   // 1 (alpha alone) or 4 (red, green, blue, alpha)
    // Mask pixels per render pixel along each axis: the mask's render scale over the source's.
    double scaleX;
    double scaleY;
};

struct Composite {
    bool premultiplied = false;
    float mix = 1.0f;
    const MaskImage* mask = nullptr;  // none: 1 everywhere
    bool invertMask = false;
};

// Whether composite leaves the effect's own render as it is: straight input, no mask, mix 1.
bool isPlainComposite(const Composite& composite);

// Whether no pixel changes at all: mix 0, or no weight can be anything but 0.
bool isIdentityComposite(const Composite& composite);

// input and output have one format of the alpha-last or alpha-less ones kernelsTake; the render
// may run on several threads at once for disjoint rectangles and never throws.
void renderComposited(const EffectCore& core, Bounds rect, const ImageView& input,
                      const ImageView& output, const double* values, const Composite& composite);

}  // namespace zqf
