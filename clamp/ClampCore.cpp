// The clamp as both host APIs see it: its parameters, its texts and its pixels.
#include "ClampCore.h"

#include "ClampImage.h"
#include "ClampParams.h"
#include "EffectCore.h"
#include "MeasureMode.h"
#include "ParamDescriptions.h"

#include <algorithm>
#include <limits>

namespace zqf {

namespace {

const float kInfinity = std::numeric_limits<float>::infinity();

// The sliders offer 0 to 1, but any value may be typed in: the kernel gives negative values and
// values above 1 a meaning.
ParamDescription slider(const char* name, const char* scriptName, const char* hint,
                        double dephault) {
    return sliderParam(name, scriptName, hint, dephault, -kInfinity, kInfinity, 0.0f, 1.0f);
}

// The order is fixed by the CLAMP_ indices, which pick entries out of the values array: the layer
// and the group marks take up places too, so an entry added or moved here needs the same change in
// the indices.
const ParamDescription kParams[CLAMP_NUM_PARAMS] = {
    layerParam(),
    groupStartParam("Color Clamp", "colorClamp", "Limits red, green and blue."),
    checkboxParam("Enable Color Clamp", "enableColorClamp",
                  "Limits red, green and blue between RGB Min and RGB Max.", true),
    popupParam(
        "RGB Max Type", "rgbMaxType",
        "How RGB Max judges a colour: by its lightness, luma or largest channel, scaling the "
        "three channels together, or each channel on its own (RGB).",
        kMeasureDefault, kMeasureChoices, kMeasureChoiceCount),
    slider("RGB Min", "rgbMin", "Red, green and blue below this become it.", 0.0),
    slider("RGB Max", "rgbMax", "The most the measure of RGB Max Type may reach.", 1.0),
    groupEndParam(),
    groupStartParam("Alpha Clamp", "alphaClamp", "Limits alpha."),
    checkboxParam("Enable Alpha Clamp", "enableAlphaClamp",
                  "Limits alpha between Alpha Min and Alpha Max.", false),
    slider("Alpha Min", "alphaMin", "Alpha below this becomes it.", 0.0),
    slider("Alpha Max", "alphaMax", "Alpha above this becomes it.", 1.0),
    groupEndParam(),
};

void render(Bounds rect, const ImageView& input, const ImageView& output, const double* values) {
    clampImage(rect, input, output, clampSettingsFromValues(values));
}

// Looks at the two switches alone. A clamp that is on counts as a change even if its limits would
// move no pixel, so at the defaults, with the colour clamp on, this is false.
bool isIdentity(const double* values) {
    const ClampSettings s = clampSettingsFromValues(values);
    return !s.colorEnabled && !s.alphaEnabled;
}

// Within its limits ClampPixel keeps a channel: a value equal to a limit is set to that limit. The
// "Value" measure of channels no greater than a finite rgbMax is at most rgbMax, and where it
// equals it the factor is exactly 1. "Lightness" and "Luma" are left out: a weighted sum of
// channels at rgbMax may round above it and scale them.
KeptRange keptRange(const double* values) {
    const ClampSettings s = clampSettingsFromValues(values);
    const float infinity = std::numeric_limits<float>::infinity();
    KeptRange r = {-infinity, infinity, -infinity, infinity};
    if (s.colorEnabled) {
        const bool limited = s.measureMode == MEASURE_RGB || s.measureMode == MEASURE_VALUE;
        r.colorLow = limited ? s.rgbMin : infinity;
        r.colorHigh = limited ? std::min(s.rgbMax, std::numeric_limits<float>::max()) : -infinity;
    }
    if (s.alphaEnabled) {
        r.alphaLow = s.alphaMin;
        r.alphaHigh = s.alphaMax;
    }
    return r;
}

// "RGB" and the minimum limit each channel on its own, and alpha has limits of its own; a measure
// scales the three colour channels together.
bool channelsApart(const double* values) {
    const ClampSettings s = clampSettingsFromValues(values);
    return !s.colorEnabled || (s.measureMode != MEASURE_LIGHTNESS &&
                               s.measureMode != MEASURE_LUMA && s.measureMode != MEASURE_VALUE);
}

bool compositeInOnePass(const RgbaPixelFloat* stored, const float* weight, RgbaPixelFloat* out,
                        std::ptrdiff_t count, Recombination way, const double* values) {
    return clampComposite(stored, weight, out, count, way, clampSettingsFromValues(values));
}

}  // namespace

// Checkboxes arrive as numbers, on when above 0. Limits are narrowed to the float the kernel works
// in, and a minimum above its maximum is passed on as it stands, leaving the outcome to the order
// in which the pixel code applies them.
ClampSettings clampSettingsFromValues(const double* values) {
    ClampSettings s;
    s.colorEnabled = values[CLAMP_COLOR_ENABLE] > 0;
    s.measureMode = measureModeOfPopup(values[CLAMP_RGB_MAX_TYPE]);
    s.rgbMin = static_cast<float>(values[CLAMP_RGB_MIN]);
    s.rgbMax = static_cast<float>(values[CLAMP_RGB_MAX]);
    s.alphaEnabled = values[CLAMP_ALPHA_ENABLE] > 0;
    s.alphaMin = static_cast<float>(values[CLAMP_ALPHA_MIN]);
    s.alphaMax = static_cast<float>(values[CLAMP_ALPHA_MAX]);
    return s;
}

const EffectCore kClampCore = {"ZQF Clamp",
                               "Clips out of range values.",
                               kParams,
                               CLAMP_NUM_PARAMS,
                               render,
                               isIdentity,
                               keptRange,
                               channelsApart,
                               nullptr,  // its minimum limits each channel after the factor
                               compositeInOnePass};

}  // namespace zqf
