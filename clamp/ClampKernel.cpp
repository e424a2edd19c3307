#include "ClampKernel.h"

#include "BandLoop.h"
#include "ClampParams.h"
#include "ClampPixel.h"

namespace zqf {

namespace {

// The seven settings, read from the records once per call.
struct ClampSettings {
    bool colorEnabled;
    int measureMode;
    float rgbMin;
    float rgbMax;
    bool alphaEnabled;
    float alphaMin;
    float alphaMax;
};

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

template <class Pixel>
struct ClampOp {
    const ClampSettings& s;
    void operator()(const Pixel& in, Pixel& out) const {
        WorkingPixel w = toWorking(in);
        ClampPixel(w.alpha, w.red, w.green, w.blue, s.colorEnabled, s.measureMode, s.rgbMin, s.rgbMax,
                   s.alphaEnabled, s.alphaMin, s.alphaMax);
        fromWorking(w, out);
    }
};

template <class Pixel>
void clampBand(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, const ClampSettings& s) {
    const ClampOp<Pixel> op = {s};
    forEachPixel<Pixel>(band, input, output, op);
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
