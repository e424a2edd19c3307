// Built with -mavx2 -mfma: only the rows' templates instantiated with Avx2Lanes live here.
#include "SoftClipRowsAvx2.h"

#include "SimdAvx2.h"
#include "SoftClipRows.h"

namespace zqf {

// With eight lanes, a count of 100 runs 96 pixels in chunks of 64 and 32, then the last 4 through
// SoftClipPixel. Pixels are loaded from in again after the curve, so out must not overlap in at
// another offset.
void softClipCurveRowAvx2(const ArgbPixel8* in, ArgbPixel8* out, std::ptrdiff_t count,
                          const SoftClipSettings& s) {
    soft_clip_rows::curveRow<Avx2Lanes>(in, out, count, s);
}

void softClipCurveRowAvx2(const ArgbPixel16* in, ArgbPixel16* out, std::ptrdiff_t count,
                          const SoftClipSettings& s) {
    // Unlike the table rows, this one needs no stop at a channel above full scale: the curve takes
    // the working value itself, so all count pixels are written.
    soft_clip_rows::curveRow<Avx2Lanes>(in, out, count, s);
}

void softClipCurveRowAvx2(const RgbaPixel8* in, RgbaPixel8* out, std::ptrdiff_t count,
                          const SoftClipSettings& s) {
    soft_clip_rows::curveRow<Avx2Lanes>(in, out, count, s);
}

void softClipCurveRowAvx2(const RgbaPixel16* in, RgbaPixel16* out, std::ptrdiff_t count,
                          const SoftClipSettings& s) {
    soft_clip_rows::curveRow<Avx2Lanes>(in, out, count, s);
}

void softClipCurveRowAvx2(const ArgbPixelFloat* in, ArgbPixelFloat* out, std::ptrdiff_t count,
                          const SoftClipSettings& s) {
    // In "RGB" a full chunk of 64 pixels sends 192 floats through one softClipCurves call.
    soft_clip_rows::curveRow<Avx2Lanes>(in, out, count, s);
}

void softClipCurveRowAvx2(const RgbaPixelFloat* in, RgbaPixelFloat* out, std::ptrdiff_t count,
                          const SoftClipSettings& s) {
    soft_clip_rows::curveRow<Avx2Lanes>(in, out, count, s);
}

}  // namespace zqf
