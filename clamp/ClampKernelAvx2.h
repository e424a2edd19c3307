// The clamp's whole vectors of a row on AVX2, built in a translation unit of its own for that unit.
// Present where the build can dispatch to it (ZQF_AVX2_PATH); the caller asks the processor first.
#pragma once

#include "ClampSettings.h"
#include "HostApi.h"

#include <cstddef>

namespace zqf {

// Clamps the longest run of whole 8-pixel vectors from the start of the row and returns how many
// pixels that was. With stream, out is 32-byte aligned and written with streaming stores.
std::ptrdiff_t clampVectorsAvx2(const PF_Pixel8* in, PF_Pixel8* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream);
std::ptrdiff_t clampVectorsAvx2(const PF_Pixel16* in, PF_Pixel16* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream);
std::ptrdiff_t clampVectorsAvx2(const PF_PixelFloat* in, PF_PixelFloat* out, std::ptrdiff_t count,
                                const ClampSettings& s, bool stream);

}  // namespace zqf
