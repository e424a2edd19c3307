#include "CurveCommand.h"

#include "EffectSession.h"
#include "ImageFile.h"
#include "ParamDescription.h"

#include <OpenImageIO/imagebuf.h>

namespace zqf {
namespace tool {

namespace {

enum Ramp { GREY, RED, GREEN, BLUE, RAMPS };

const char* const kRampLabels[RAMPS] = {"grey", "red", "green", "blue"};
const std::array<float, 3> kRampColours[RAMPS] = {
    {0.25f, 0.25f, 0.25f}, {0.85f, 0.1f, 0.1f}, {0.1f, 0.6f, 0.15f}, {0.15f, 0.3f, 0.95f}};

// Distinct colours for the curves of a sweep, in order.
const std::array<float, 3> kSweepColours[] = {
    {0.12f, 0.47f, 0.71f}, {1.0f, 0.5f, 0.05f},  {0.17f, 0.63f, 0.17f}, {0.84f, 0.15f, 0.16f},
    {0.58f, 0.4f, 0.74f},  {0.55f, 0.34f, 0.29f}, {0.89f, 0.47f, 0.76f}, {0.5f, 0.5f, 0.5f}};

std::vector<float> rampInputs(double range) {
    std::vector<float> inputs(kCurveSamples);
    for (int i = 0; i < kCurveSamples; ++i)
        inputs[i] = static_cast<float>(range * i / (kCurveSamples - 1));
    return inputs;
}

// The settings that shape the curve, for the title: each settable parameter and its value.
std::string settingsText(const std::vector<PF_ParamDef>& params, const std::string& skip) {
    std::string text;
    for (const PF_ParamDef& param : params) {
        if (!isSettable(param) || lowerCase(param.name) == lowerCase(skip)) continue;
        std::string value;
        if (param.param_type == PF_Param_CHECKBOX) value = param.u.bd.value > 0 ? "on" : "off";
        if (param.param_type == PF_Param_FLOAT_SLIDER)
            value = formatFloat(static_cast<float>(param.u.fs_d.value));
        if (param.param_type == PF_Param_POPUP) {
            const std::vector<std::string> choices = popupChoices(param);
            const int chosen = param.u.pd.value;
            value = chosen >= 1 && chosen <= int(choices.size()) ? choices[chosen - 1]
                                                                 : std::to_string(chosen);
        }
        text += (text.empty() ? "" : ", ") + std::string(param.name) + " " + value;
    }
    return text;
}

// The sweep's parameter as the effect names it, for labels.
std::string registeredName(const std::vector<PF_ParamDef>& params, const std::string& name) {
    return params[findSettableParam(params, name)].name;
}

}  // namespace

std::vector<Curve> measureCurves(EffectSession& session, const std::vector<float>& inputs) {
    const int width = static_cast<int>(inputs.size());
    host::World input(width, RAMPS, 32);
    host::World output(width, RAMPS, 32);
    for (int ramp = 0; ramp < RAMPS; ++ramp) {
        for (int x = 0; x < width; ++x) {
            PF_PixelFloat& p = input.at<PF_PixelFloat>(x, ramp);
            p.alpha = 1.0f;
            p.red = ramp == GREY || ramp == RED ? inputs[x] : 0.0f;
            p.green = ramp == GREY || ramp == GREEN ? inputs[x] : 0.0f;
            p.blue = ramp == GREY || ramp == BLUE ? inputs[x] : 0.0f;
        }
    }
    session.render(input, output, "the curve's ramps");
    std::vector<Curve> curves(RAMPS);
    for (int ramp = 0; ramp < RAMPS; ++ramp) {
        curves[ramp].label = kRampLabels[ramp];
        curves[ramp].colour = kRampColours[ramp];
        // Each later curve is thinner, so where they coincide every one shows as a band.
        curves[ramp].thickness = 2 * (RAMPS - ramp);
        for (int x = 0; x < width; ++x) {
            const PF_PixelFloat& p = output.at<PF_PixelFloat>(x, ramp);
            curves[ramp].outputs.push_back(ramp == GREEN ? p.green : ramp == BLUE ? p.blue : p.red);
        }
    }
    return curves;
}

int runCurve(const CurveOptions& options) {
    EffectSession session(options.module);
    std::vector<PF_ParamDef>& params = session.host().params();
    for (const Setting& setting : options.settings) applySetting(params, setting);
    // Every value of the sweep is checked before anything is rendered.
    if (options.swept) {
        for (const std::string& value : options.sweep.values)
            setParamValue(params[findSettableParam(params, options.sweep.name)], value);
    }
    CurveChart chart;
    chart.inputs = rampInputs(options.range);
    const std::string effect = session.module().propertyList().name;
    if (!options.swept) {
        chart.curves = measureCurves(session, chart.inputs);
        chart.title = effect;
        chart.subtitle = settingsText(params, "");
    } else {
        const std::string name = registeredName(params, options.sweep.name);
        const int index = findSettableParam(params, name);
        for (std::size_t i = 0; i < options.sweep.values.size(); ++i) {
            setParamValue(params[index], options.sweep.values[i]);
            Curve grey = measureCurves(session, chart.inputs)[GREY];
            grey.label = name + " " + options.sweep.values[i];
            grey.colour = kSweepColours[i % (sizeof kSweepColours / sizeof kSweepColours[0])];
            grey.thickness = 3;
            chart.curves.push_back(grey);
        }
        chart.title = effect + " by " + name;
        chart.subtitle = settingsText(params, name);
    }
    const OIIO::ImageBuf drawn = drawCurveChart(chart);
    Image image;
    image.spec = OIIO::ImageSpec(drawn.spec().width, drawn.spec().height, 3, OIIO::TypeDesc::UINT8);
    image.kind = SampleKind::Float;
    image.samples.resize(image.spec.image_pixels() * 3);
    drawn.get_pixels(drawn.roi(), OIIO::TypeDesc::FLOAT, image.samples.data());
    writeImage(options.output, image);
    return 0;
}

}  // namespace tool
}  // namespace zqf
