// The soft clip as both host APIs see it: its parameters, its texts and its pixels.
#include "DefaultFloatEnvironment.h"
#include "EffectCore.h"
#include "MeasureMode.h"
#include "ParamDescriptions.h"
#include "SoftClipImage.h"
#include "SoftClipParams.h"
#include "SoftClipSettings.h"
#include "WideLanes.h"

#include <limits>

namespace zqf {

namespace {

const ParamDescription kParams[SOFT_CLIP_NUM_PARAMS] = {
    layerParam(),
    popupParam("Mode", "mode",
               "What goes through the curve: the colour's lightness, luma or largest channel, "
               "scaling the three channels together, or each channel on its own (RGB).",
               kMeasureDefault, kMeasureChoices, kMeasureChoiceCount),
    // "Maximum" offers 0 to 2 on its slider, but any larger value may be typed in.
    sliderParam("Maximum", "maximum", "The value the curve presses bright colours towards.", 1.0,
                0.0f, std::numeric_limits<float>::infinity(), 0.0f, 2.0f),
    // The knee's valid range is its slider's: 1 is already the hard clip.
    sliderParam("Knee Sharpness", "kneeSharpness",
                "How abruptly the curve bends: low values compress gently over the whole range, "
                "0.5 is a hyperbolic tangent, 1 a hard clip.",
                0.5, 0.0f, 1.0f, 0.0f, 1.0f),
};

void render(Bounds rect, const ImageView& input, const ImageView& output, const double* values) {
    // The settings are formed in the default environment too; softClipImage keeps it.
    const DefaultFloatEnvironment environment;
    softClipImage(rect, input, output, softClipSettingsFromValues(values));
}

bool isIdentity(const double*) { return false; }

// "RGB" puts each channel through the curve on its own; a measure scales the three together; any
// other mode leaves the pixel as it is.
bool channelsApart(const double* values) {
    const int mode = measureModeOfPopup(values[SOFT_CLIP_MODE]);
    return mode != MEASURE_LIGHTNESS && mode != MEASURE_LUMA && mode != MEASURE_VALUE;
}

// "Value" scales the three channels by the curve's value of the largest over the largest; a
// pixel whose largest is 0 is left as it is.
bool scalesByLargest(const double* values) {
    return measureModeOfPopup(values[SOFT_CLIP_MODE]) == MEASURE_VALUE;
}

}  // namespace

SoftClipSettings softClipSettingsFromValues(const double* values) {
    SoftClipSettings s;
    s.measureMode = measureModeOfPopup(values[SOFT_CLIP_MODE]);
    s.maximum = static_cast<float>(values[SOFT_CLIP_MAXIMUM]);
    const float kneeSharpness = static_cast<float>(values[SOFT_CLIP_KNEE_SHARPNESS]);
    s.shape = softClipShapeFor(static_cast<double>(kneeSharpness));
    s.curve = softClipCurveCallFor(s.maximum, s.shape);
    s.path = softClipFastestCurvePath();
    s.avx2Rows = avx2Available();
    s.avx512Rows = avx512Available();
    s.byteRowsVbmi = avx512VbmiAvailable();
    return s;
}

const EffectCore kSoftClipCore = {"ZQF Soft Clip", "Clips out of range values with a smooth curve.",
                                  kParams,         SOFT_CLIP_NUM_PARAMS,
                                  render,          isIdentity,
                                  nullptr,  // the curve moves every positive value
                                  channelsApart,   scalesByLargest,
                                  nullptr};

}  // namespace zqf
