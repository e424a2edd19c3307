#include "CurveCommand.h"

#include "EffectSession.h"
#include "ImageFile.h"
#include "ParamDescription.h"

#include <OpenImageIO/imagebuf.h>

#include <iterator>

namespace zqf {
namespace tool {

namespace {

// Distinct colours for the curves of a sweep, in order; longer sweeps spread their colours
// over the hues instead (sweepColor).
const std::array<float, 3> kSweepColors[] = {
    {0.12f, 0.47f, 0.71f}, {1.0f, 0.5f, 0.05f},   {0.17f, 0.63f, 0.17f}, {0.84f, 0.15f, 0.16f},
    {0.58f, 0.4f, 0.74f},  {0.55f, 0.34f, 0.29f}, {0.89f, 0.47f, 0.76f}, {0.5f, 0.5f, 0.5f}};
const std::size_t kPaletteSize = sizeof kSweepColors / sizeof kSweepColors[0];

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

const RampSpec kChannelRamps[4] = {{"grey", {1.0f, 1.0f, 1.0f}, 0, {0.25f, 0.25f, 0.25f}},
                                   {"red", {1.0f, 0.0f, 0.0f}, 0, {0.85f, 0.1f, 0.1f}},
                                   {"green", {0.0f, 1.0f, 0.0f}, 1, {0.1f, 0.6f, 0.15f}},
                                   {"blue", {0.0f, 0.0f, 1.0f}, 2, {0.15f, 0.3f, 0.95f}}};

const RampSpec kWarmRamp = {"green of (3, 1, 0.5)", {3.0f, 1.0f, 0.5f}, 1, {0.25f, 0.25f, 0.25f}};

// Hue i of n around the wheel, every other one darker, so that neighbours differ twice over.
std::array<float, 3> sweepColor(std::size_t i, std::size_t n) {
    if (n <= kPaletteSize) return kSweepColors[i];
    const float hue = 6.0f * static_cast<float>(i) / static_cast<float>(n);
    const float value = i % 2 == 0 ? 0.9f : 0.6f;
    const float low = value * 0.2f;
    const int sector = static_cast<int>(hue);
    const float f = hue - static_cast<float>(sector);
    const float rising = low + (value - low) * f;
    const float falling = value - (value - low) * f;
    switch (sector) {
    case 0:
        return {value, rising, low};
    case 1:
        return {falling, value, low};
    case 2:
        return {low, value, rising};
    case 3:
        return {low, falling, value};
    case 4:
        return {rising, low, value};
    default:
        return {value, low, falling};
    }
}

std::vector<Curve> measureRamps(EffectSession& session, const std::vector<float>& inputs,
                                const std::vector<RampSpec>& ramps) {
    const int width = static_cast<int>(inputs.size());
    const int rows = static_cast<int>(ramps.size());
    host::World input(width, rows, 32);
    host::World output(width, rows, 32);
    for (int row = 0; row < rows; ++row) {
        for (int x = 0; x < width; ++x) {
            PF_PixelFloat& p = input.at<PF_PixelFloat>(x, row);
            p.alpha = 1.0f;
            p.red = ramps[row].colorAtOne[0] * inputs[x];
            p.green = ramps[row].colorAtOne[1] * inputs[x];
            p.blue = ramps[row].colorAtOne[2] * inputs[x];
        }
    }
    session.render(input, output, "the curve's ramps");
    std::vector<Curve> curves(rows);
    for (int row = 0; row < rows; ++row) {
        curves[row].label = ramps[row].label;
        curves[row].color = ramps[row].lineColor;
        // Each later curve is thinner, so where they coincide every one shows as a band.
        curves[row].thickness = 2 * (rows - row);
        for (int x = 0; x < width; ++x) {
            const PF_PixelFloat& p = output.at<PF_PixelFloat>(x, row);
            const float channels[3] = {p.red, p.green, p.blue};
            curves[row].outputs.push_back(channels[ramps[row].drawnChannel]);
        }
    }
    return curves;
}

std::vector<Curve> measureCurves(EffectSession& session, const std::vector<float>& inputs) {
    return measureRamps(session, inputs,
                        std::vector<RampSpec>(std::begin(kChannelRamps), std::end(kChannelRamps)));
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
        const bool popup = params[index].param_type == PF_Param_POPUP;
        const RampSpec ramp = popup ? kWarmRamp : kChannelRamps[0];
        const std::size_t count = options.sweep.values.size();
        for (std::size_t i = 0; i < count; ++i) {
            setParamValue(params[index], options.sweep.values[i]);
            Curve curve = measureRamps(session, chart.inputs, {ramp})[0];
            curve.label = name + " " + options.sweep.values[i];
            curve.color = sweepColor(i, count);
            curve.thickness = 3;
            chart.curves.push_back(curve);
        }
        chart.title =
            effect + " by " + name + (popup ? ", " + std::string(ramp.label) + " ramp" : "");
        chart.subtitle = settingsText(params, name);
    }
    const OIIO::ImageBuf drawn = drawCurveChart(chart);
    Image image;
    image.spec = OIIO::ImageSpec(drawn.spec().width, drawn.spec().height, 3, OIIO::TypeDesc::UINT8);
    image.kind = SampleKind::kFloat;
    image.samples.resize(image.spec.image_pixels() * 3);
    drawn.get_pixels(drawn.roi(), OIIO::TypeDesc::FLOAT, image.samples.data());
    writeImage(options.output, image);
    return 0;
}

}  // namespace tool
}  // namespace zqf
