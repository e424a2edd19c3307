// The soft clip's pixels: every pixel of a rectangle as SoftClipPixel gives it, bit for bit, in
// the image's own format. The curve is evaluated in vectors (softClipCurves); for alpha-first
// 8- and 16-bit pixels in "RGB" and "Value" once per channel value and call. It runs in the
// default floating-point environment whatever the caller's.
#pragma once

#include "Bounds.h"
#include "ImageView.h"
#include "SoftClipSettings.h"

namespace zqf {

// Writes rect of output from input, both of one format that kernelsTake (any other writes
// nothing) and both holding all of rect.
void softClipImage(Bounds rect, const ImageView& input, const ImageView& output,
                   const SoftClipSettings& s);

}  // namespace zqf
