#include "SoftClipKernel.h"

#include "BandRows.h"
#include "ColorMeasure.h"
#include "DefaultFloatEnvironment.h"
#include "LaneConversion.h"
#include "MeasureMode.h"
#include "PixelConversion.h"
#include "SimdSse2.h"
#include "SoftClipCurve.h"
#include "SoftClipCurves.h"
#include "SoftClipLanes.h"
#include "SoftClipParams.h"
#include "SoftClipPixel.h"
#include "SoftClipRows.h"
#include "SoftClipSettings.h"
#include "WideLanes.h"
#ifdef ZQF_AVX2_PATH
#include "SoftClipRowsAvx2.h"
#endif

#include <cstddef>
#include <memory>
#include <new>

namespace zqf {

namespace {

using Lanes = Sse2Lanes;
using soft_clip_rows::softClipPixels;

// A row of the curve in the widest lanes this build and processor have.
template <class Pixel>
void softClipRow(const Pixel* in, Pixel* out, std::ptrdiff_t count, const SoftClipSettings& s) {
#ifdef ZQF_AVX2_PATH
    if (s.avx2Rows) return softClipCurveRowAvx2(in, out, count, s);
#endif
    soft_clip_rows::curveRow<Lanes>(in, out, count, s);
}

// ---- 8 and 16 bits: a channel takes at most 256 or 32769 values, each evaluated once per call
// ----

A_long fullChannel(const PF_Pixel8*) { return PF_MAX_CHAN8; }
A_long fullChannel(const PF_Pixel16*) { return PF_MAX_CHAN16; }

float workingFromChannel(A_long c, const PF_Pixel8*) {
    return workingFromChannel8(static_cast<A_u_char>(c));
}
float workingFromChannel(A_long c, const PF_Pixel16*) {
    return workingFromChannel16(static_cast<A_u_short>(c));
}

A_u_char channelFromWorking(float x, const PF_Pixel8*) { return channel8FromWorking(x); }
A_u_short channelFromWorking(float x, const PF_Pixel16*) { return channel16FromWorking(x); }

template <class Pixel>
struct ChannelType;
template <>
struct ChannelType<PF_Pixel8> {
    using type = A_u_char;
};
template <>
struct ChannelType<PF_Pixel16> {
    using type = A_u_short;
};

// "RGB": each channel value's result, looked up; alpha and channels beyond full scale take their
// round trip through the working float.
template <class Pixel>
void softClipRgbTableRow(const Pixel* in, Pixel* out, std::ptrdiff_t count,
                         const typename ChannelType<Pixel>::type* results,
                         const SoftClipSettings& s) {
    using Channel = typename ChannelType<Pixel>::type;
    const A_long full = fullChannel(in);
    for (std::ptrdiff_t x = 0; x < count; ++x) {
        const Pixel p = in[x];
        if (p.red > full || p.green > full || p.blue > full) {
            softClipPixels(in + x, out + x, 1, s);
            continue;
        }
        const Pixel q = {static_cast<Channel>(p.alpha < full ? p.alpha : full), results[p.red],
                         results[p.green], results[p.blue]};
        out[x] = q;
    }
}

// "Value": each measure's factor c / d looked up by the largest channel value, whose working value
// the measure is; a vector with a channel beyond full scale goes through SoftClipPixel.
template <class Pixel>
void softClipValueTableRow(const Pixel* in, Pixel* out, std::ptrdiff_t count, const float* factors,
                           const SoftClipSettings& s) {
    using F = typename Lanes::F;
    const A_long full = fullChannel(in);
    const std::ptrdiff_t whole = count - count % Lanes::kWidth;
    for (std::ptrdiff_t x = 0; x < whole; x += Lanes::kWidth) {
        F a, r, g, b;
        loadWorking<Lanes>(in + x, a, r, g, b);
        const typename Lanes::I index =
            Lanes::nearest(Lanes::mul(largestLanes<Lanes>(r, g, b), Lanes::splat(fullScale(in))));
        if (Lanes::above(index, full) != 0) {
            softClipPixels(in + x, out + x, Lanes::kWidth, s);
            continue;
        }
        const F k = Lanes::lookUp(factors, index);
        storeWorking<Lanes>(out + x, a, Lanes::mul(r, k), Lanes::mul(g, k), Lanes::mul(b, k),
                            false);
    }
    softClipPixels(in + whole, out + whole, count - whole, s);
}

// Every row of the band through softClipRow.
template <class Pixel>
void softClipBand(Bounds band, const PF_LayerDef* input, PF_LayerDef* output,
                  const SoftClipSettings& s) {
    auto row = [&s](const Pixel* in, Pixel* out, std::ptrdiff_t width) {
        softClipRow(in, out, width, s);
    };
    forEachRowOf<Pixel>(band, input, output, row);
}

// At 8 and 16 bits "RGB" and "Value" evaluate the curve once for every channel value in buffers of
// the call's own (128 KiB at 16 bits would crowd a worker thread's stack); when they cannot be
// had, the rows evaluate it pixel by pixel as at 32 bits.
template <class Pixel>
void softClipIntegerBand(Bounds band, const PF_LayerDef* input, PF_LayerDef* output,
                         const SoftClipSettings& s) {
    using Channel = typename ChannelType<Pixel>::type;
    const Pixel* tag = nullptr;
    const A_long size = fullChannel(tag) + 1;
    const bool tabled = s.measureMode == MEASURE_RGB || s.measureMode == MEASURE_VALUE;
    std::unique_ptr<float[]> curves(tabled ? new (std::nothrow) float[size] : nullptr);
    if (!curves) return softClipBand<Pixel>(band, input, output, s);
    for (A_long c = 0; c < size; ++c) curves[c] = workingFromChannel(c, tag);
    softClipCurves(curves.get(), curves.get(), size, s.curve, s.path);
    if (s.measureMode == MEASURE_VALUE) {
        for (A_long c = 0; c < size; ++c) {
            const float m = workingFromChannel(c, tag);
            curves[c] = curves[c] / (m >= kDivisorFloor ? m : kDivisorFloor);
        }
        const float* factors = curves.get();
        auto row = [factors, &s](const Pixel* in, Pixel* out, std::ptrdiff_t width) {
            softClipValueTableRow(in, out, width, factors, s);
        };
        return forEachRowOf<Pixel>(band, input, output, row);
    }
    std::unique_ptr<Channel[]> results(new (std::nothrow) Channel[size]);
    if (!results) return softClipBand<Pixel>(band, input, output, s);
    for (A_long c = 0; c < size; ++c) results[c] = channelFromWorking(curves[c], tag);
    const Channel* table = results.get();
    auto row = [table, &s](const Pixel* in, Pixel* out, std::ptrdiff_t width) {
        softClipRgbTableRow(in, out, width, table, s);
    };
    forEachRowOf<Pixel>(band, input, output, row);
}

}  // namespace

SoftClipSettings softClipSettingsOf(const PF_ParamDef* params) {
    SoftClipSettings s;
    // The popup is 1-based; a zero-filled record from a failed checkout gives -1, which leaves
    // every pixel as it is.
    s.measureMode = params[SOFT_CLIP_MODE].u.pd.value - 1;
    s.maximum = static_cast<float>(params[SOFT_CLIP_MAXIMUM].u.fs_d.value);
    const float kneeSharpness = static_cast<float>(params[SOFT_CLIP_KNEE_SHARPNESS].u.fs_d.value);
    s.shape = softClipShapeFor(static_cast<double>(kneeSharpness));
    s.curve = softClipCurveCallFor(s.maximum, s.shape);
    s.path = softClipFastestCurvePath();
    s.avx2Rows = avx2Available();
    return s;
}

void SoftClipKernel(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, int bitDepth,
                    const PF_ParamDef* params) {
    const DefaultFloatEnvironment environment;
    const SoftClipSettings s = softClipSettingsOf(params);
    switch (bitDepth) {
    case 8:
        return softClipIntegerBand<PF_Pixel8>(band, input, output, s);
    case 16:
        return softClipIntegerBand<PF_Pixel16>(band, input, output, s);
    default:
        forEachBandRow(band, input, output, bitDepth,
                       [&](const auto* in, auto* out, std::ptrdiff_t width) {
                           softClipRow(in, out, width, s);
                       });
    }
}

}  // namespace zqf
