// The transfer-curve chart: curves of output against input drawn into an image with axes, ticks,
// a legend and the line output = input for reference.
#pragma once

#include <OpenImageIO/imagebuf.h>

#include <array>
#include <string>
#include <vector>

namespace zqf {
namespace tool {

struct Curve {
    std::string label;
    std::array<float, 3> color;
    int thickness = 2;           // pixels
    std::vector<float> outputs;  // one per input of the chart
};

struct CurveChart {
    std::string title;
    std::string subtitle;
    std::vector<float> inputs;  // rising from 0
    std::vector<Curve> curves;
};

// Throws Failure when the text cannot be drawn (no font).
OIIO::ImageBuf drawCurveChart(const CurveChart& chart);

// A tick's value as a plain number with as many decimals as the step needs: "10", "0.5".
std::string tickLabel(double value, double step);

// Tick spacing of 1, 2 or 5 times a power of ten giving a few ticks up to `span`.
double tickStep(double span);

}  // namespace tool
}  // namespace zqf
