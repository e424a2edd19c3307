// The clamp's pixels: every pixel of a rectangle converted to working floats, limited by
// ClampPixel and written back in the image's own format.
#pragma once

#include "Bounds.h"
#include "ClampSettings.h"
#include "ImageView.h"

namespace zqf {

// Writes rect of output from input, both of one format that kernelsTake (any other writes
// nothing) and both holding all of rect.
void clampImage(Bounds rect, const ImageView& input, const ImageView& output,
                const ClampSettings& s);

}  // namespace zqf
