// The clamp's whole vectors of a row on AVX2, built in a translation unit of its own for that unit.
// Present where the build can dispatch to it (ZQF_AVX2_PATH); the caller asks the processor first.
#pragma once

#include "ClampSettings.h"
#include "CompositeVectors.h"
#include "PixelTypes.h"

#include <cstddef>

namespace zqf {

// Clamps the longest run of whole 8-pixel vectors from the start of the row and returns how many
// pixels that was. With stream, out is 32-byte aligned and written with streaming stores.
std::ptrdiff_t clampVectorsAvx2(const ArgbPixel8* in, ArgbPixel8* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream);
std::ptrdiff_t clampVectorsAvx2(const ArgbPixel16* in, ArgbPixel16* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream);
std::ptrdiff_t clampVectorsAvx2(const ArgbPixelFloat* in, ArgbPixelFloat* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream);

std::ptrdiff_t clampVectorsAvx2(const RgbaPixel8* in, RgbaPixel8* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream);
std::ptrdiff_t clampVectorsAvx2(const RgbaPixel16* in, RgbaPixel16* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream);
std::ptrdiff_t clampVectorsAvx2(const RgbaPixelFloat* in, RgbaPixelFloat* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream);

// The alpha composite around the clamp in one pass over the first whole eights of count working
// pixels; returns how many.
std::ptrdiff_t clampCompositeAvx2(const RgbaPixelFloat* stored, const float* weight,
                                  RgbaPixelFloat* out, std::ptrdiff_t count, Recombination way,
                                  const ClampSettings& s);

}  // namespace zqf
