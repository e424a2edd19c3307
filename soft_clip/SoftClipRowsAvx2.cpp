// Built with -mavx2 -mfma: only the rows' templates instantiated with Avx2Lanes live here.
#include "SoftClipRowsAvx2.h"

#include "SimdAvx2.h"
#include "SoftClipRows.h"

namespace zqf {

void softClipCurveRowAvx2(const PF_Pixel8* in, PF_Pixel8* out, std::ptrdiff_t count,
                          const SoftClipSettings& s) {
    soft_clip_rows::curveRow<Avx2Lanes>(in, out, count, s);
}

void softClipCurveRowAvx2(const PF_Pixel16* in, PF_Pixel16* out, std::ptrdiff_t count,
                          const SoftClipSettings& s) {
    soft_clip_rows::curveRow<Avx2Lanes>(in, out, count, s);
}

void softClipCurveRowAvx2(const PF_PixelFloat* in, PF_PixelFloat* out, std::ptrdiff_t count,
                          const SoftClipSettings& s) {
    soft_clip_rows::curveRow<Avx2Lanes>(in, out, count, s);
}

}  // namespace zqf
