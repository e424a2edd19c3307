#include "SoftClipKernel.h"

#include "BandLoop.h"
#include "PixelConversion.h"
#include "SoftClipCurve.h"
#include "SoftClipParams.h"
#include "SoftClipPixel.h"

namespace zqf {

namespace {

// The settings of one kernel call, read from the parameter records once.
struct SoftClipSettings {
    int measureMode;
    float maximum;
    float kneeSharpness;
    double exponent;
};

SoftClipSettings readSettings(const PF_ParamDef* params) {
    SoftClipSettings s;
    // The popup is 1-based; a zero-filled record from a failed checkout gives -1, which leaves
    // every pixel as it is.
    s.measureMode = params[SOFT_CLIP_MODE].u.pd.value - 1;
    s.maximum = static_cast<float>(params[SOFT_CLIP_MAXIMUM].u.fs_d.value);
    s.kneeSharpness = static_cast<float>(params[SOFT_CLIP_KNEE_SHARPNESS].u.fs_d.value);
    s.exponent = SoftClipExponent(static_cast<double>(s.kneeSharpness));
    return s;
}

template <class Pixel>
struct SoftClipOp {
    const SoftClipSettings& s;
    void operator()(const Pixel& in, Pixel& out) const {
        WorkingPixel w = toWorking(in);
        SoftClipPixel(w.alpha, w.red, w.green, w.blue, s.measureMode, s.maximum, s.kneeSharpness,
                      s.exponent);
        fromWorking(w, out);
    }
};

template <class Pixel>
void softClipBand(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, const SoftClipSettings& s) {
    const SoftClipOp<Pixel> op = {s};
    forEachPixel<Pixel>(band, input, output, op);
}

}  // namespace

void SoftClipKernel(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, int bitDepth,
                    const PF_ParamDef* params) {
    const SoftClipSettings settings = readSettings(params);
    switch (bitDepth) {
        case 8:
            softClipBand<PF_Pixel8>(band, input, output, settings);
            break;
        case 16:
            softClipBand<PF_Pixel16>(band, input, output, settings);
            break;
        case 32:
            softClipBand<PF_PixelFloat>(band, input, output, settings);
            break;
        default:
            break;
    }
}

}  // namespace zqf
