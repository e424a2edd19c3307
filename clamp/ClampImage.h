// The clamp's pixels: every pixel of a rectangle converted to working floats, limited by
// ClampPixel and written back in the image's own format.
#pragma once

#include "Bounds.h"
#include "ClampSettings.h"
#include "CompositeVectors.h"
#include "ImageView.h"

#include <cstddef>

namespace zqf {

// Writes rect of output from input, both of one format that kernelsTake (any other writes
// nothing) and both holding all of rect.
void clampImage(Bounds rect, const ImageView& input, const ImageView& output,
                const ClampSettings& s);

// The alpha composite of count working pixels around the clamp in one pass, as
// EffectCore::compositeInOnePass says; false where the processor lacks AVX2.
bool clampComposite(const RgbaPixelFloat* stored, const float* weight, RgbaPixelFloat* out,
                    std::ptrdiff_t count, Recombination way, const ClampSettings& s);

}  // namespace zqf
