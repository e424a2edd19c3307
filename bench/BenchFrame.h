// The frame every benchmark renders: HDR content with highlights above 1, some negatives and a
// spread of ordinary values, so each branch of the kernels is taken as often as in real footage.
#pragma once

#include "World.h"

namespace zqf {
namespace bench {

// Fills every pixel of the world at its own depth; the same seed gives the same frame.
void fillFrame(host::World& world, unsigned seed);

// The same scene over a matte, its colour stored premultiplied by alpha as compositing hosts
// keep it: alpha 0 over the left eighth of the frame, rising to 1 at the right eighth, times the
// scene's own alpha; colour 0 where alpha is. At 8 and 16 bits the colour is limited to white
// before the multiplication, so no stored channel exceeds its alpha.
void fillPremultipliedFrame(host::World& world, unsigned seed);

}  // namespace bench
}  // namespace zqf
