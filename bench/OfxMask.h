// The mask the OFX rows connect where they measure masking: a soft shape such as a host draws,
// with large areas of 0 and of 1 and a wide falloff between, where each weight costs the most.
#pragma once

#include "OfxTestHost.h"

namespace zqf {
namespace bench {

// Fills every pixel of a mask image of one channel (Alpha) at its own depth: 1 inside an ellipse
// of half the frame's width and height about its centre, 0 outside one of the whole width and
// height, falling off linearly with the distance between. About a fifth of the frame is 1, a
// fifth 0, the rest in between.
void fillMask(ofxhost::HostImage& mask);

}  // namespace bench
}  // namespace zqf
