/*
 * Measures an effect's transfer curve by rendering ramps through it and writes the result as a
 * chart. runCurve opens the edition, applies the settings, then either measures the four channel
 * ramps in one render or changes one parameter step by step and measures one ramp per value.
 * measureRamps does the measuring for both: it lays the ramps out as rows of a 32-bit frame,
 * renders it and reads one channel back per row. The edition holds the parameter values between
 * calls, so settings must be in place before a measurement.
 */
#include "CurveCommand.h"

#include "AeEdition.h"
#include "Edition.h"
#include "ImageFile.h"
#include "ParamDescription.h"
#include "ParamRules.h"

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
// Taken from the array itself, so adding a colour moves the point at which sweepColor changes over
// to computed hues.
const std::size_t kPaletteSize = sizeof kSweepColors / sizeof kSweepColors[0];

// Spaces the samples evenly with both ends included, hence the division by one less than the
// count. With a range of 4 and 801 samples the step is 4 / 800 = 0.005. The product is formed in
// double, so no integer division takes place.
std::vector<float> rampInputs(double range) {
    std::vector<float> inputs(kCurveSamples);
    for (int i = 0; i < kCurveSamples; ++i)
        inputs[i] = static_cast<float>(range * i / (kCurveSamples - 1));
    return inputs;
}

// The settings that shape the curve, for the title: each settable parameter and its value. The
// OFX plug-in's alpha parameters stay at values that leave the ramps' curve alone.
std::string settingsText(const std::vector<ParamInfo>& params, const std::string& skip) {
    std::string text;
    for (const ParamInfo& param : params) {
        // Names are compared in lower case, so the swept parameter is left out whatever its
        // capitals.
        if (!isSettable(param) || lowerCase(param.name) == lowerCase(skip)) continue;
        text += (text.empty() ? "" : ", ") + param.name + " " + paramValueText(param);
    }
    return text;
}

}  // namespace

// The order fixes the order of the curves and the legend, and runCurve takes entry 0, grey, for
// sweeps of parameters that are not popups.
const RampSpec kChannelRamps[4] = {{"grey", {1.0f, 1.0f, 1.0f}, 0, {0.25f, 0.25f, 0.25f}},
                                   {"red", {1.0f, 0.0f, 0.0f}, 0, {0.85f, 0.1f, 0.1f}},
                                   {"green", {0.0f, 1.0f, 0.0f}, 1, {0.1f, 0.6f, 0.15f}},
                                   {"blue", {0.0f, 0.0f, 1.0f}, 2, {0.15f, 0.3f, 0.95f}}};

// Green is 1 at input 1, so the drawn channel's input equals the chart's input and an unchanged
// image would fall on the "output = input" line. The label is also used in the chart's title.
const RampSpec kWarmRamp = {"green of (3, 1, 0.5)", {3.0f, 1.0f, 0.5f}, 1, {0.25f, 0.25f, 0.25f}};

// Hue i of n around the wheel, every other one darker, so that neighbours differ twice over.
std::array<float, 3> sweepColor(std::size_t i, std::size_t n) {
    // Needs i below n; the palette is then indexed within bounds.
    if (n <= kPaletteSize) return kSweepColors[i];
    // hue runs from 0 up to 6, its whole part choosing the sector and its fraction f the place
    // within it. For i = 3 of n = 12, hue is 1.5 and value 0.6, so low is 0.12, f is 0.5 and
    // falling is 0.36: sector 1 gives {0.36, 0.6, 0.12}.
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

std::vector<Curve> measureRamps(Edition& edition, const std::vector<float>& inputs,
                                const std::vector<RampSpec>& ramps) {
    const int width = static_cast<int>(inputs.size());
    const int rows = static_cast<int>(ramps.size());
    // The ramps as a float file's rows of R, G, B and A would enter the frame.
    const ChannelRoles roles{0, 1, 2, 3};
    // One float per channel, four to a pixel, row after row. The casts to size_t make the products
    // here and in the indexing below be computed in that type rather than in int.
    std::vector<float> band(std::size_t(width) * rows * 4);
    for (int row = 0; row < rows; ++row) {
        for (int x = 0; x < width; ++x) {
            float* p = &band[(std::size_t(row) * width + x) * 4];
            for (int c = 0; c < 3; ++c) p[c] = ramps[row].colorAtOne[c] * inputs[x];
            // Opaque throughout, so the alpha does not vary along a ramp or between ramps.
            p[3] = 1.0f;
        }
    }
    const std::unique_ptr<FrameImage> input =
        edition.makeFrame(width, rows, 32, FrameAlpha::kStraight);
    const std::unique_ptr<FrameImage> output =
        edition.makeFrame(width, rows, 32, FrameAlpha::kStraight);
    fillFrameRows(band, 4, SampleKind::kFloat, roles, 0, rows, width, input->view());
    edition.render(*input, *output, "the curve's ramps");
    // The rendered rows overwrite the ramps in band, which is large enough because both frames
    // have the same size. From here on band holds outputs.
    storeFrameRows(output->view(), width, roles, SampleKind::kFloat, {0, 1, 2, 3}, {}, 0, 0, rows,
                   band);
    std::vector<Curve> curves(rows);
    for (int row = 0; row < rows; ++row) {
        curves[row].label = ramps[row].label;
        // Four ramps get thicknesses 8, 6, 4 and 2. This works together with drawCurveChart
        // drawing the curves in list order, the thinner ones on top.
        curves[row].color = ramps[row].lineColor;
        // Each later curve is thinner, so where they coincide every one shows as a band.
        curves[row].thickness = 2 * (rows - row);
        for (int x = 0; x < width; ++x)
            curves[row].outputs.push_back(
                band[(std::size_t(row) * width + x) * 4 + ramps[row].drawnChannel]);
    }
    return curves;
}

std::vector<Curve> measureRamps(EffectSession& session, const std::vector<float>& inputs,
                                const std::vector<RampSpec>& ramps) {
    // Wraps the session for this one call, so that callers with a session share the measuring code
    // above.
    AeEdition edition(session);
    return measureRamps(edition, inputs, ramps);
}

std::vector<Curve> measureCurves(Edition& edition, const std::vector<float>& inputs) {
    return measureRamps(edition, inputs,
                        std::vector<RampSpec>(std::begin(kChannelRamps), std::end(kChannelRamps)));
}

std::vector<Curve> measureCurves(EffectSession& session, const std::vector<float>& inputs) {
    AeEdition edition(session);
    return measureCurves(edition, inputs);
}

int runCurve(const CurveOptions& options) {
    const std::unique_ptr<Edition> edition =
        openEdition(options.edition.api, options.module, options.edition.bundle);
    for (const Setting& setting : options.settings) applySetting(*edition, setting);
    // Every value of the sweep is checked before anything is rendered.
    int swept = -1;
    if (options.swept) {
        const std::vector<ParamInfo> params = edition->params();
        swept = findSettable(params, options.sweep.name);
        // The parsed value is dropped; the call is made for its refusal of a bad value, so a sweep
        // of 1,2,x stops before its first render.
        for (const std::string& value : options.sweep.values) parseParamValue(params[swept], value);
    }
    CurveChart chart;
    chart.inputs = rampInputs(options.range);
    const std::string effect = edition->effectName();
    if (!options.swept) {
        chart.curves = measureCurves(*edition, chart.inputs);
        chart.title = effect;
        chart.subtitle = settingsText(edition->params(), "");
    } else {
        // Read once before the loop; every value is parsed against this copy while setParam
        // changes the edition.
        const ParamInfo param = edition->params()[swept];
        const bool popup = param.kind == ParamKind::kPopup;
        const RampSpec ramp = popup ? kWarmRamp : kChannelRamps[0];
        const std::size_t count = options.sweep.values.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Changes just the swept parameter, so the values given with --set hold for the entire
            // sweep.
            edition->setParam(swept, parseParamValue(param, options.sweep.values[i]));
            // One ramp in, one curve out, hence [0]. The ramp's own label, colour and thickness
            // are then replaced, as they would be the same for every value.
            Curve curve = measureRamps(*edition, chart.inputs, {ramp})[0];
            curve.label = param.name + " " + options.sweep.values[i];
            curve.color = sweepColor(i, count);
            curve.thickness = 3;
            chart.curves.push_back(curve);
        }
        chart.title =
            effect + " by " + param.name + (popup ? ", " + std::string(ramp.label) + " ramp" : "");
        // The swept parameter is left out because the edition still holds its last value, which
        // would be wrong for the other curves.
        chart.subtitle = settingsText(edition->params(), param.name);
    }
    const OIIO::ImageBuf drawn = drawCurveChart(chart);
    Image image;
    // The spec names 8-bit integers for the file while the samples are kept as floats, matching
    // kind and the FLOAT that get_pixels is asked for below.
    image.spec = OIIO::ImageSpec(drawn.spec().width, drawn.spec().height, 3, OIIO::TypeDesc::UINT8);
    image.kind = SampleKind::kFloat;
    // get_pixels writes into memory the caller provides. image_pixels counts pixels, not channels,
    // hence the factor of 3.
    image.samples.resize(image.spec.image_pixels() * 3);
    drawn.get_pixels(drawn.roi(), OIIO::TypeDesc::FLOAT, image.samples.data());
    writeImage(options.output, image);
    return 0;
}

}  // namespace tool
}  // namespace zqf
