// Premultiplied colour as the straight colour an effect sees, and the effect's result back, by the
// rule AlphaComposite.h states: colour is divided by alpha only where alpha is positive and finite
// and every quotient of a finite channel stays finite; any other pixel keeps its stored colour and
// only its alpha goes through the effect. Written once so that every host of the effects (the OFX
// plug-ins around the core, zqf-host around the AE modules) divides and multiplies alike.
#pragma once

#include "PixelTypes.h"

#include <cstddef>

namespace zqf {

// straight[i]: stored[i] divided by its alpha, or stored[i] itself where there is no straight
// colour; divided[i] says which.
void unpremultiply(const RgbaPixelFloat* stored, RgbaPixelFloat* straight, bool* divided,
                   std::ptrdiff_t count);

// effect[i], what the effect made of straight[i], multiplied by its own alpha in place. A colour
// channel keeps its stored value where the pixel was not divided, or where the effect left that
// channel and alpha as they were; a product that overflows from finite factors becomes the
// largest float of its sign.
void repremultiply(const RgbaPixelFloat* stored, const RgbaPixelFloat* straight,
                   const bool* divided, RgbaPixelFloat* effect, std::ptrdiff_t count);

}  // namespace zqf
