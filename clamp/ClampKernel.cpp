#include "ClampKernel.h"

#include "BandRows.h"
#include "ClampLanes.h"
#include "ClampParams.h"
#include "ClampPixel.h"
#include "ClampSettings.h"
#include "MeasureMode.h"
#include "SimdSse2.h"
#include "StreamingStores.h"
#include "WideLanes.h"

#ifdef ZQF_AVX2_PATH
#include "ClampKernelAvx2.h"
#endif

#include <cstddef>

namespace zqf {

namespace {

ClampSettings readSettings(const PF_ParamDef* params) {
    ClampSettings s;
    s.colorEnabled = params[CLAMP_COLOR_ENABLE].u.bd.value > 0;
    s.measureMode = measureModeOfPopup(params[CLAMP_RGB_MAX_TYPE].u.pd.value);
    s.rgbMin = static_cast<float>(params[CLAMP_RGB_MIN].u.fs_d.value);
    s.rgbMax = static_cast<float>(params[CLAMP_RGB_MAX].u.fs_d.value);
    s.alphaEnabled = params[CLAMP_ALPHA_ENABLE].u.bd.value > 0;
    s.alphaMin = static_cast<float>(params[CLAMP_ALPHA_MIN].u.fs_d.value);
    s.alphaMax = static_cast<float>(params[CLAMP_ALPHA_MAX].u.fs_d.value);
    return s;
}

// A channel no limit applies to: its round trip through the working float gives back every 8-bit
// value, every 16-bit value up to 32768 (those above become 32768) and every float as stored.
A_u_char untouchedChannel(A_u_char c) { return c; }
A_u_short untouchedChannel(A_u_short c) { return c < PF_MAX_CHAN16 ? c : PF_MAX_CHAN16; }
float untouchedChannel(float c) { return c; }

// Pixel by pixel; the channels of a clamp that is off are carried over without the float work.
template <class Pixel>
void clampPixels(const Pixel* in, Pixel* out, std::ptrdiff_t count, const ClampSettings& s) {
    for (std::ptrdiff_t x = 0; x < count; ++x) {
        const Pixel p = in[x];
        Pixel q = {untouchedChannel(p.alpha), untouchedChannel(p.red), untouchedChannel(p.green),
                   untouchedChannel(p.blue)};
        if (s.colorEnabled || s.alphaEnabled) {
            WorkingPixel w = toWorking(p);
            ClampPixel(w.alpha, w.red, w.green, w.blue, s.colorEnabled, s.measureMode, s.rgbMin,
                       s.rgbMax, s.alphaEnabled, s.alphaMin, s.alphaMax);
            Pixel clamped;
            fromWorking(w, clamped);
            if (s.colorEnabled) {
                q.red = clamped.red;
                q.green = clamped.green;
                q.blue = clamped.blue;
            }
            if (s.alphaEnabled) q.alpha = clamped.alpha;
        }
        out[x] = q;
    }
}

// The wider unit's whole vectors first, then SSE2's, then pixel by pixel for the last few. A row
// written with streaming stores starts pixel by pixel up to the first aligned address.
template <class Pixel>
void clampRow(const Pixel* in, Pixel* out, std::ptrdiff_t count, const ClampSettings& s, bool wide,
              bool stream) {
    std::ptrdiff_t x = 0;
    if (stream) {
        const std::ptrdiff_t lead = pixelsToStreamingAlignment(out, sizeof(Pixel));
        stream = lead >= 0;
        x = lead < 0 ? 0 : lead < count ? lead : count;
        clampPixels(in, out, x, s);
    }
#ifdef ZQF_AVX2_PATH
    if (wide) x += clampVectorsAvx2(in + x, out + x, count - x, s, stream);
#else
    (void)wide;
#endif
    x += clampVectorRun<Sse2Lanes>(in + x, out + x, count - x, s, stream);
    clampPixels(in + x, out + x, count - x, s);
}

}  // namespace

void ClampKernel(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, int bitDepth,
                 const PF_ParamDef* params) {
    const ClampSettings s = readSettings(params);
    const bool wide = avx2Available();
    const bool stream = streamsBand(band, output);
    forEachBandRow(band, input, output, bitDepth,
                   [&](const auto* in, auto* out, std::ptrdiff_t width) {
                       clampRow(in, out, width, s, wide, stream);
                   });
    // Streaming stores are ordered with the band's end, so the pixels are in memory before the
    // worker reports the band done.
    if (stream) _mm_sfence();
}

}  // namespace zqf
