// The frame every benchmark renders: HDR content with highlights above 1, some negatives and a
// spread of ordinary values, so each branch of the kernels is taken as often as in real footage.
#pragma once

#include "World.h"

namespace zqf {
namespace bench {

// Fills every pixel of the world at its own depth; the same seed gives the same frame.
void fillFrame(host::World& world, unsigned seed);

}  // namespace bench
}  // namespace zqf
