#include "SoftClipKernel.h"

#include "BandRows.h"
#include "ColorMeasure.h"
#include "LaneConversion.h"
#include "MeasureMode.h"
#include "PixelConversion.h"
#include "SimdSse2.h"
#include "SoftClipCurve.h"
#include "SoftClipLanes.h"
#include "SoftClipParams.h"
#include "SoftClipPixel.h"

#include <cstddef>

namespace zqf {

namespace {

typedef Sse2Lanes Lanes;

// The settings of one kernel call, read from the parameter records once.
struct SoftClipSettings {
    int measureMode;
    float maximum;
    SoftClipShape shape;  // the knee's exponent and its reciprocal, once for the whole band
};

SoftClipSettings readSettings(const PF_ParamDef* params) {
    SoftClipSettings s;
    // The popup is 1-based; a zero-filled record from a failed checkout gives -1, which leaves
    // every pixel as it is.
    s.measureMode = params[SOFT_CLIP_MODE].u.pd.value - 1;
    s.maximum = static_cast<float>(params[SOFT_CLIP_MAXIMUM].u.fs_d.value);
    const float kneeSharpness = static_cast<float>(params[SOFT_CLIP_KNEE_SHARPNESS].u.fs_d.value);
    s.shape = SoftClipShapeFor(static_cast<double>(kneeSharpness));
    return s;
}

template <class Pixel>
void softClipPixels(const Pixel* in, Pixel* out, std::ptrdiff_t count, const SoftClipSettings& s) {
    for (std::ptrdiff_t x = 0; x < count; ++x) {
        WorkingPixel w = toWorking(in[x]);
        SoftClipPixel(w.alpha, w.red, w.green, w.blue, s.measureMode, s.maximum, s.shape);
        fromWorking(w, out[x]);
    }
}

template <class Pixel>
void prefetch(const Pixel* p) {
    _mm_prefetch(reinterpret_cast<const char*>(p), _MM_HINT_T0);
}

// Pixels per pass of a measured row: the measures and curve values of one chunk stay in L1.
const std::ptrdiff_t kChunk = 256;

// A row in a measured mode, chunk by chunk in three passes: the measures in vectors, then the curve
// over them back to back (the libm calls are the whole cost, and nothing else then stands between
// one evaluation and the next), then the factors and the output in vectors. The few pixels after
// the last whole vector go through SoftClipPixel.
template <int Measure, class Pixel>
void softClipMeasuredRow(const Pixel* in, Pixel* out, std::ptrdiff_t count, const SoftClipSettings& s) {
    typedef typename Lanes::F F;
    const std::ptrdiff_t whole = count - count % Lanes::width;
    const double maximum = static_cast<double>(s.maximum);
    float measures[kChunk];
    float curves[kChunk];
    for (std::ptrdiff_t start = 0; start < whole; start += kChunk) {
        const std::ptrdiff_t n = whole - start < kChunk ? whole - start : kChunk;
        for (std::ptrdiff_t i = 0; i < n; i += Lanes::width) {
            F a, r, g, b;
            loadWorking<Lanes>(in + start + i, a, r, g, b);
            Lanes::storeLanes(measures + i,
                              colorMeasureLanes<Lanes, Measure>(r, g, b, kSoftClipLuma));
        }
        // The curve pass is long enough to bring in the next chunk's input and this chunk's
        // output lines meanwhile, so the passes around it do not wait for memory.
        const std::ptrdiff_t ahead = whole - (start + n) < n ? whole - (start + n) : n;
        for (std::ptrdiff_t i = 0; i < n; ++i) {
            if (i < ahead) prefetch(in + start + n + i);
            prefetch(out + start + i);
            curves[i] = SoftClipCurve(static_cast<double>(measures[i]), maximum, s.shape);
        }
        for (std::ptrdiff_t i = 0; i < n; i += Lanes::width) {
            F a, r, g, b;
            loadWorking<Lanes>(in + start + i, a, r, g, b);
            softClipScaleLanes<Lanes>(r, g, b, Lanes::loadLanes(measures + i), Lanes::loadLanes(curves + i));
            storeWorking<Lanes>(out + start + i, a, r, g, b, false);
        }
    }
    softClipPixels(in + whole, out + whole, count - whole, s);
}

template <class Pixel>
void softClipRow(const Pixel* in, Pixel* out, std::ptrdiff_t count, const SoftClipSettings& s) {
    switch (s.measureMode) {
    case MEASURE_LIGHTNESS:
        return softClipMeasuredRow<MEASURE_LIGHTNESS>(in, out, count, s);
    case MEASURE_LUMA:
        return softClipMeasuredRow<MEASURE_LUMA>(in, out, count, s);
    case MEASURE_VALUE:
        return softClipMeasuredRow<MEASURE_VALUE>(in, out, count, s);
    default:
        // "RGB" is three curve evaluations a pixel and nothing else of weight; any other mode
        // passes the pixel through.
        return softClipPixels(in, out, count, s);
    }
}

}  // namespace

void SoftClipKernel(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, int bitDepth,
                    const PF_ParamDef* params) {
    const SoftClipSettings s = readSettings(params);
    forEachBandRow(
        band, input, output, bitDepth,
        [&](const auto* in, auto* out, std::ptrdiff_t width) { softClipRow(in, out, width, s); });
}

}  // namespace zqf
