// The pixels the alpha composite may copy instead of working: those whose straight colour the
// effect leaves as it is (its KeptRange), so that the division, the effect, the multiplication and
// any blend give back the stored pixel.
//
// A premultiplied pixel is kept when its alpha a is positive, finite and within the alpha range,
// and every colour channel c lies within 0 <= c <= a, -0 excepted: its straight colour c / a then
// lies within 0 and 1, which the colour range must hold. At 8 and 16 bits a colour value no greater
// than its alpha value is that, and alpha 0 with black is kept as well.
//
// A straight pixel (under a mask or mix) is kept when every channel lies within its range, finite
// and not -0 (stored + (stored - stored) x weight is then the stored value). At 8 and 16 bits that
// is known once for the whole image: every value a channel can take is within range, or the test
// is not made.
#pragma once

#include "AlphaComposite.h"
#include "EffectCore.h"
#include "ImageView.h"

#include <cstddef>

namespace zqf {

struct KeptTest {
    enum Kind { None, All, Premultiplied8, Premultiplied16, PremultipliedFloat, StraightFloat };
    Kind kind;
    // For the float kinds, per channel in memory order (red, green, blue, alpha): the smallest
    // and largest value kept, finite; the premultiplied colour channels' largest is their alpha.
    float low[4];
    float high[4];
};

// The test for one render: the effect at these values, the composite and the image's format (one
// that renderComposited takes and that is not plain).
KeptTest keptTest(const EffectCore& core, const double* values, const Composite& composite,
                  const PixelFormat& format);

// Copies in to out from the first pixel as long as the pixels are kept, whole 16-byte blocks at a
// time (the All kind: every pixel); returns how many pixels it copied. stream: out is written with
// streaming stores where it is aligned for them; the caller orders them with a fence.
std::ptrdiff_t copyKept(const KeptTest& test, const void* in, void* out, std::ptrdiff_t count,
                        std::size_t pixelBytes, bool stream);

}  // namespace zqf
