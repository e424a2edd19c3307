/*
 * Draws measured curves as a line chart with a grid, tick labels, a dashed "output = input" line
 * and a legend. axesFor first picks ranges and tick steps from the data, and the resulting Axes
 * converts values to pixels for the drawing functions. They all paint into one float image, so the
 * order of calls in drawCurveChart decides what lies on top. Samples that are not finite neither
 * stretch the axes nor get drawn.
 */
#include "CurvePlot.h"

#include "ToolError.h"

#include <OpenImageIO/imagebufalgo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zqf {
namespace tool {

namespace {

namespace IBA = OIIO::ImageBufAlgo;

// A font Debian ships in fonts-dejavu-core, found by name in the system's font folders.
const char* const kFont = "DejaVuSans";
// The legend has a column of its own right of the plot, so it covers no curve.
const int kWidth = 1300;
const int kHeight = 700;
const int kLeft = 90;
const int kRight = 960;
// Derived from the plot's right edge: the legend starts at 984 and is 1300 - 984 - 16 = 300 pixels
// wide, so moving kRight moves and resizes it.
const int kLegendLeft = kRight + 24;
const int kLegendWidth = kWidth - kLegendLeft - 16;
const int kTop = 80;
const int kBottom = kHeight - 80;
const float kBlack[3] = {0.0f, 0.0f, 0.0f};
const float kGrid[3] = {0.88f, 0.88f, 0.88f};
const float kReference[3] = {0.6f, 0.6f, 0.6f};
const float kWhite[3] = {1.0f, 1.0f, 1.0f};

// The ranges of the chart in data units. xMax and yMax - yMin must not be zero, as px and py
// divide by them; axesFor sees to that.
struct Axes {
    double xMax;
    double yMin;
    double yMax;
    double xStep;
    double yStep;

    // x starts at 0 on the left edge. With xMax 4, x = 2 falls at 90 + 435 = 525.
    int px(double x) const {
        return kLeft + static_cast<int>(std::lround(x / xMax * (kRight - kLeft)));
    }
    // Image rows count downwards, so the scaled height is subtracted from the bottom: yMin lands
    // on kBottom and yMax on kTop.
    int py(double y) const {
        return kBottom -
               static_cast<int>(std::lround((y - yMin) / (yMax - yMin) * (kBottom - kTop)));
    }
};

Axes axesFor(const CurveChart& chart) {
    Axes axes;
    // Takes the last input as the largest, so inputs must be in ascending order. The floor of 1e-6
    // keeps px from dividing by zero and tickStep from taking the logarithm of 0.
    axes.xMax = chart.inputs.empty() ? 1.0 : std::max(1e-6, double(chart.inputs.back()));
    // Starting from 0 and 1 keeps both on the chart and makes the span at least 1, even with no
    // curves or a constant output.
    double low = 0.0;
    double high = 1.0;
    for (const Curve& curve : chart.curves) {
        for (const float y : curve.outputs) {
            // A single infinity would otherwise make the range infinite and leave no usable scale.
            if (!std::isfinite(y)) continue;
            low = std::min(low, double(y));
            high = std::max(high, double(y));
        }
    }
    axes.xStep = tickStep(axes.xMax);
    axes.yStep = tickStep(high - low);
    // Both ends are whole multiples of the step, so grid lines fall on the frame. For outputs from
    // -0.3 to 1 the step is 0.5, yMin is -0.5, and yMax is 1.05 / 0.5 = 2.1 rounded up to 3 steps,
    // 1.5.
    axes.yMin = std::floor(low / axes.yStep) * axes.yStep;
    // Headroom above the highest point, so a curve levelling off at its maximum stays clear of
    // the frame.
    axes.yMax = std::ceil(high * 1.05 / axes.yStep) * axes.yStep;
    return axes;
}

void text(OIIO::ImageBuf& image, int x, int y, const std::string& words, int size,
          const float* color, IBA::TextAlignX alignX, IBA::TextAlignY alignY) {
    // A false result, as when the font cannot be found, ends the chart with a Failure rather than
    // leaving it without labels.
    if (!IBA::render_text(image, x, y, words, size, kFont, OIIO::cspan<float>(color, 3), alignX,
                          alignY))
        throw Failure(std::string("cannot draw the chart's text: ") + image.geterror());
}

void line(OIIO::ImageBuf& image, int x0, int y0, int x1, int y1, const float* color) {
    IBA::render_line(image, x0, y0, x1, y1, OIIO::cspan<float>(color, 3));
}

// Thick lines are drawn as parallel one-pixel lines offset by whole pixels.
void thickLine(OIIO::ImageBuf& image, int x0, int y0, int x1, int y1, const float* color,
               int thickness) {
    // Offsetting in both directions acts as a square pen, so steep and flat lines both gain width.
    // Thickness 3 uses offsets -1, 0 and 1, nine lines in all; the count grows with the square of
    // the thickness.
    for (int dy = 0; dy < thickness; ++dy)
        for (int dx = 0; dx < thickness; ++dx)
            line(image, x0 + dx - thickness / 2, y0 + dy - thickness / 2, x1 + dx - thickness / 2,
                 y1 + dy - thickness / 2, color);
}

void drawGridAndTicks(OIIO::ImageBuf& image, const Axes& axes) {
    const IBA::TextAlignX centre = IBA::TextAlignX::Center;
    // The small tolerance keeps the last tick when i * xStep rounds to just above xMax.
    // Multiplying by i instead of adding the step repeatedly stops rounding errors from building
    // up.
    for (int i = 0; i * axes.xStep <= axes.xMax * (1 + 1e-9); ++i) {
        const double x = i * axes.xStep;
        line(image, axes.px(x), kTop, axes.px(x), kBottom, kGrid);
        line(image, axes.px(x), kBottom, axes.px(x), kBottom + 6, kBlack);
        text(image, axes.px(x), kBottom + 24, tickLabel(x, axes.xStep), 16, kBlack, centre,
             IBA::TextAlignY::Baseline);
    }
    // The range is a whole number of steps, but the division may give 2.9999999; rounding keeps
    // the top line, which truncation would lose.
    const int steps = static_cast<int>(std::lround((axes.yMax - axes.yMin) / axes.yStep));
    for (int i = 0; i <= steps; ++i) {
        const double y = axes.yMin + i * axes.yStep;
        line(image, kLeft, axes.py(y), kRight, axes.py(y), kGrid);
        line(image, kLeft - 6, axes.py(y), kLeft, axes.py(y), kBlack);
        text(image, kLeft - 10, axes.py(y), tickLabel(y, axes.yStep), 16, kBlack,
             IBA::TextAlignX::Right, IBA::TextAlignY::Center);
    }
    // Drawn after the grid, whose grey lines at the edges would otherwise cover the black axes.
    line(image, kLeft, kTop, kLeft, kBottom, kBlack);
    line(image, kLeft, kBottom, kRight, kBottom, kBlack);
    text(image, (kLeft + kRight) / 2, kHeight - 22, "input", 18, kBlack, centre,
         IBA::TextAlignY::Baseline);
    text(image, 12, kTop - 16, "output", 18, kBlack, IBA::TextAlignX::Left,
         IBA::TextAlignY::Baseline);
}

// output = input, from the origin to where it leaves the chart, dashed.
void drawReference(OIIO::ImageBuf& image, const Axes& axes) {
    // The line leaves through the right or the top edge, whichever comes first: with xMax 4 and
    // yMax 1.5 it ends at 1.5.
    const double end = std::min(axes.xMax, axes.yMax);
    const int dashes = 60;
    // Every second of the 60 slots is drawn, which makes 30 dashes with gaps of equal length in
    // value.
    for (int i = 0; i < dashes; i += 2) {
        const double a = end * i / dashes;
        const double b = end * (i + 1) / dashes;
        line(image, axes.px(a), axes.py(a), axes.px(b), axes.py(b), kReference);
    }
}

void drawCurve(OIIO::ImageBuf& image, const Axes& axes, const std::vector<float>& inputs,
               const Curve& curve) {
    // Starts at 1 because a segment joins a sample to the one before, and stops at the shorter of
    // the two lists.
    for (std::size_t i = 1; i < inputs.size() && i < curve.outputs.size(); ++i) {
        const float y0 = curve.outputs[i - 1];
        const float y1 = curve.outputs[i];
        // One bad sample drops the segments on both sides of it, leaving a gap. It also keeps py
        // from rounding a NaN or infinity to an integer.
        if (!std::isfinite(y0) || !std::isfinite(y1)) continue;
        thickLine(image, axes.px(inputs[i - 1]), axes.py(y0), axes.px(inputs[i]), axes.py(y1),
                  curve.color.data(), curve.thickness);
    }
}

void drawLegend(OIIO::ImageBuf& image, const CurveChart& chart) {
    const int rowHeight = 24;
    // One entry more than there are curves, for the reference line, which comes last.
    const int entries = static_cast<int>(chart.curves.size()) + 1;
    const int width = kLegendWidth;
    const int x0 = kLegendLeft;
    const int y0 = kTop;
    // An ROI's end is exclusive while render_box takes its far corner as inclusive, hence the -1
    // and the 7 in place of 8 below. Five entries make a box 5 * 24 + 8 = 128 pixels high.
    IBA::fill(image, OIIO::cspan<float>(kWhite, 3),
              OIIO::ROI(x0, x0 + width, y0, y0 + entries * rowHeight + 8));
    IBA::render_box(image, x0, y0, x0 + width - 1, y0 + entries * rowHeight + 7,
                    OIIO::cspan<float>(kBlack, 3));
    for (int i = 0; i < entries; ++i) {
        // The middle of the row, where both the line sample and the text are centred: 80 + 4 + 12
        // = 96 for the first.
        const int y = y0 + 4 + i * rowHeight + rowHeight / 2;
        const bool reference = i == entries - 1;
        if (reference) {
            for (int x = x0 + 10; x < x0 + 50; x += 8) line(image, x, y, x + 4, y, kReference);
        } else {
            // At least 3 pixels thick, so the colour of a thin curve can still be recognised in
            // the legend.
            thickLine(image, x0 + 10, y, x0 + 50, y, chart.curves[i].color.data(),
                      std::max(3, chart.curves[i].thickness));
        }
        text(image, x0 + 60, y, reference ? "output = input" : chart.curves[i].label, 16, kBlack,
             IBA::TextAlignX::Left, IBA::TextAlignY::Center);
    }
}

}  // namespace

std::string tickLabel(double value, double step) {
    // Enough decimals to show the step's leading digit: 0.5 gives 1, 0.05 gives 2, and 20 gives 0
    // through the max. The 1e-9 guards against a logarithm that falls just under a whole number,
    // which floor would turn into one decimal too many. step must be above 0.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    // Rounded onto the step first, so that 0.30000000000000004 and -0 print as 0.3 and 0.
    const double snapped = std::round(value / step) * step;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, snapped == 0.0 ? 0.0 : snapped);
    return text;
}

// Picks the smallest of 1, 2, 5 or 10 times a power of ten that is at least a sixth of the span,
// so about six intervals at most. A span of 1 gives rough 0.167 and power 0.1, so the step is 0.2;
// a span of 4 gives rough 0.667, which exceeds 0.5, so the step is 1. span must be above 0 for the
// logarithm.
double tickStep(double span) {
    const double rough = span / 6.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough) return factor * power;
    return 10.0 * power;
}

OIIO::ImageBuf drawCurveChart(const CurveChart& chart) {
    OIIO::ImageBuf image(OIIO::ImageSpec(kWidth, kHeight, 3, OIIO::TypeDesc::FLOAT));
    IBA::fill(image, OIIO::cspan<float>(kWhite, 3));
    const Axes axes = axesFor(chart);
    drawGridAndTicks(image, axes);
    drawReference(image, axes);
    // Curves come after the grid and the reference line and so cover them; among themselves the
    // later ones lie on top.
    for (const Curve& curve : chart.curves) drawCurve(image, axes, chart.inputs, curve);
    drawLegend(image, chart);
    text(image, kWidth / 2, 28, chart.title, 20, kBlack, IBA::TextAlignX::Center,
         IBA::TextAlignY::Baseline);
    text(image, kWidth / 2, 52, chart.subtitle, 14, kBlack, IBA::TextAlignX::Center,
         IBA::TextAlignY::Baseline);
    return image;
}

}  // namespace tool
}  // namespace zqf
