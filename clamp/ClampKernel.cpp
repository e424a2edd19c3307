#include "ClampKernel.h"

#include "ClampLanes.h"
#include "ClampParams.h"
#include "ClampPixel.h"
#include "ClampSettings.h"
#include "SimdSse2.h"
#include "StreamingStores.h"
#include "WideLanes.h"

#ifdef ZQF_AVX2_PATH
#include "ClampKernelAvx2.h"
#endif

#include <cstdint>

namespace zqf {

namespace {

ClampSettings readSettings(const PF_ParamDef* params) {
    ClampSettings s;
    s.colorEnabled = params[CLAMP_COLOR_ENABLE].u.bd.value > 0;
    s.measureMode = params[CLAMP_RGB_MAX_TYPE].u.pd.value - 1;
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

// Every row of the band; the counters are 64-bit so a band ending at the largest coordinate still
// terminates. Streaming stores are ordered with the band's end by a fence, so the pixels are in
// memory before the worker reports the band done.
template <class Pixel>
void clampBand(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, const ClampSettings& s) {
    const std::int64_t count = static_cast<std::int64_t>(band.right) - band.left + 1;
    if (count <= 0) return;
    const bool wide = avx2Available();
    const bool stream = streamsBand(band, output);
    for (std::int64_t y = band.top; y <= band.bottom; ++y) {
        const A_long row = static_cast<A_long>(y);
        clampRow(pixelAt<const Pixel>(input, band.left, row), pixelAt<Pixel>(output, band.left, row),
                 static_cast<std::ptrdiff_t>(count), s, wide, stream);
    }
    if (stream) _mm_sfence();
}

}  // namespace

void ClampKernel(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, int bitDepth,
                 const PF_ParamDef* params) {
    const ClampSettings s = readSettings(params);
    switch (bitDepth) {
    case 8:
        clampBand<PF_Pixel8>(band, input, output, s);
        break;
    case 16:
        clampBand<PF_Pixel16>(band, input, output, s);
        break;
    case 32:
        clampBand<PF_PixelFloat>(band, input, output, s);
        break;
    default:
        break;
    }
}

}  // namespace zqf
