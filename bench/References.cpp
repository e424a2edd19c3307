/*
 * Provides the yardsticks for the render figures: a row copy, a library clamp, two evaluations of
 * the soft clip curve, a kernel on one thread and a measure of how evenly bands finish. The copy,
 * the curves and the imbalance measure split their rows through Multithreader, with band functions
 * that write to separate places and so need no lock. For the curves, curveInputs must run first;
 * bareCurve and vectorCurve then read its values and overwrite the same results.
 */
#include "References.h"

#include "ColorMeasure.h"
#include "Multithreader.h"
#include "PixelConversion.h"
#include "SoftClipCurves.h"

#include <OpenImageIO/imagebuf.h>
#include <OpenImageIO/imagebufalgo.h>
#include <algorithm>
#include <atomic>
#include <boost/bind/bind.hpp>
#include <boost/thread/thread.hpp>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace zqf {
namespace bench {

namespace {

Bounds frameOf(const host::World& world) {
    // Bounds are inclusive: a width of 1920 gives a right edge of 1919, and the row loops run to
    // band.bottom with <=.
    const Bounds frame = {0, 0, world.width() - 1, world.height() - 1};
    return frame;
}

void copyRows(Bounds band, const host::World* input, host::World* output) {
    // Only the pixels of a row are counted, so any padding up to rowBytes is left alone.
    const std::size_t bytes =
        host::pixelSize(input->bitDepth()) * static_cast<std::size_t>(input->width());
    for (int y = band.top; y <= band.bottom; ++y) {
        std::memcpy(output->pixel(0, y), input->pixel(0, y), bytes);
    }
}

// The exponent and its reciprocal, once for all evaluations.
struct BareCurve {
    double maximum;
    double p;
    double inverseP;
    // x has to be positive, because pow of a negative base with a fractional exponent is NaN;
    // addInput sees to that. With maximum 1 and p 1, an x of 1 gives tanh(1), about 0.762.
    float operator()(double x) const {
        return static_cast<float>(std::pow(std::tanh(std::pow(x / maximum, p)), inverseP) *
                                  maximum);
    }
};

void curveRows(Bounds band, CurveInputs* inputs, const BareCurve* curve) {
    // rowStart has one entry more than there are rows, so bottom + 1 is valid for the last row
    // too.
    const std::size_t end = inputs->rowStart[static_cast<std::size_t>(band.bottom) + 1];
    for (std::size_t i = inputs->rowStart[static_cast<std::size_t>(band.top)]; i < end; ++i) {
        inputs->y[i] = (*curve)(inputs->x[i]);
    }
}

struct VectorCurve {
    SoftClipCurveCall call;
    SoftClipCurvePath path;
};

void vectorCurveRows(Bounds band, CurveInputs* inputs, const VectorCurve* curve) {
    const std::size_t begin = inputs->rowStart[static_cast<std::size_t>(band.top)];
    const std::size_t end = inputs->rowStart[static_cast<std::size_t>(band.bottom) + 1];
    // Both pointers are advanced by begin, so a result lands at the index of its input, as in
    // curveRows.
    softClipCurves(inputs->single.data() + begin, inputs->y.data() + begin,
                   static_cast<std::ptrdiff_t>(end - begin), curve->call, curve->path);
}

template <class Pixel>
WorkingPixel workingAt(const host::World& world, int x, int y) {
    return toWorking(world.at<Pixel>(x, y));
}

WorkingPixel workingAt(const host::World& world, int x, int y) {
    switch (world.bitDepth()) {
    case 8:
        return workingAt<ArgbPixel8>(world, x, y);
    case 16:
        return workingAt<ArgbPixel16>(world, x, y);
    default:
        return workingAt<ArgbPixelFloat>(world, x, y);
    }
}

void addInput(std::vector<double>& x, float value) {
    // The comparison is false for NaN, so that is left out along with zero and negatives.
    if (value > 0.0f) x.push_back(static_cast<double>(value));
}

}  // namespace

void threadedCopy(const host::World& input, host::World& output) {
    Multithreader threads(frameOf(input));
    threads.runRowBands(boost::bind(copyRows, boost::placeholders::_1, &input, &output));
}

void oiioClamp(const host::World& input, host::World& output, int threads) {
    using namespace OIIO;
    // Spec and pixel stride are fixed to four floats, so both worlds must be 32-bit and of the
    // same size.
    const ImageSpec spec(input.width(), input.height(), 4, TypeDesc::FLOAT);
    const stride_t pixel = sizeof(PF_PixelFloat);
    // The worlds' own memory, wrapped: alpha is channel 0, as the worlds store it.
    const ImageBuf src(spec, const_cast<std::uint8_t*>(input.pixel(0, 0)), pixel,
                       static_cast<stride_t>(input.rowBytes()));
    ImageBuf dst(spec, output.pixel(0, 0), pixel, static_cast<stride_t>(output.rowBytes()));
    // Channel 0 is alpha, and limits of plus and minus FLT_MAX let every finite alpha through.
    const float low[4] = {-FLT_MAX, 0.0f, 0.0f, 0.0f};
    const float high[4] = {FLT_MAX, 1.0f, 1.0f, 1.0f};
    // The false turns off the library's own clamp of alpha to 0 to 1, and the empty ROI means the
    // whole image.
    if (!ImageBufAlgo::clamp(dst, src, low, high, false, ROI(), threads)) {
        throw std::runtime_error("OpenImageIO clamp failed: " + dst.geterror());
    }
}

CurveInputs curveInputs(const host::World& input, bool eachChannel) {
    CurveInputs inputs;
    inputs.rowStart.push_back(0);
    for (int y = 0; y < input.height(); ++y) {
        for (int x = 0; x < input.width(); ++x) {
            const WorkingPixel w = workingAt(input, x, y);
            if (eachChannel) {
                addInput(inputs.x, w.red);
                addInput(inputs.x, w.green);
                addInput(inputs.x, w.blue);
            } else {
                // At most one input per pixel here, against up to three with eachChannel.
                addInput(inputs.x, largestOf(w.red, w.green, w.blue));
            }
        }
        // Added even for a row without inputs: rows with 3, 0 and 2 inputs give 0, 3, 3, 5.
        inputs.rowStart.push_back(inputs.x.size());
    }
    // Loses nothing, as every x was widened from a float.
    inputs.single.assign(inputs.x.begin(), inputs.x.end());
    // Sized in advance, so the bands write into existing elements and the vector never grows under
    // them.
    inputs.y.assign(inputs.x.size(), 0.0f);
    return inputs;
}

void bareCurve(CurveInputs& inputs, double maximum, double kneeSharpness, int height) {
    // A sharpness of 0.5 gives p of about 1, and p climbs steeply towards 1. At 0, p is 0 and its
    // reciprocal infinite, so the sharpness has to be above 0.
    const double p = std::tan(kneeSharpness * 1.5707963267948963);
    const BareCurve curve = {maximum, p, 1.0 / p};
    // Only the rows matter for the split, so the column range is a single 0. height must be that
    // of the world the inputs came from, since the bands index rowStart by row.
    const Bounds rows = {0, 0, 0, height - 1};
    Multithreader threads(rows);
    threads.runRowBands(boost::bind(curveRows, boost::placeholders::_1, &inputs, &curve));
}

void vectorCurve(CurveInputs& inputs, float maximum, double kneeSharpness, int height) {
    // Call and path are chosen once, before the threads start, and the bands only read them.
    const VectorCurve curve = {softClipCurveCallFor(maximum, softClipShapeFor(kneeSharpness)),
                               softClipFastestCurvePath()};
    const Bounds rows = {0, 0, 0, height - 1};
    Multithreader threads(rows);
    threads.runRowBands(boost::bind(vectorCurveRows, boost::placeholders::_1, &inputs, &curve));
}

void oneThreadRender(RenderKernel kernel, const host::World& input, host::World& output,
                     const PF_ParamDef* params) {
    // A new thread is started for each call, so its start and join are part of what a caller
    // times.
    boost::thread worker(
        boost::bind(kernel, frameOf(input), input.def(), output.def(), input.bitDepth(), params));
    worker.join();
}

namespace {

// One render's bands, each writing its own time into the next free slot.
struct TimedBands {
    RenderKernel kernel;
    const PF_LayerDef* input;
    PF_LayerDef* output;
    int bitDepth;
    const PF_ParamDef* params;
    // One slot per expected band, in the order the bands finish rather than by their position in
    // the frame.
    std::vector<double> seconds;
    std::atomic<std::size_t> done;
};

void timedBand(Bounds band, TimedBands* bands) {
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bands->kernel(band, bands->input, bands->output, bands->bitDepth, bands->params);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // The atomic increment hands each band a different slot. It also counts bands beyond the last
    // slot, whose times are dropped below, so that bandImbalance notices them.
    const std::size_t slot = bands->done++;
    if (slot < bands->seconds.size()) bands->seconds[slot] = took.count();
}

}  // namespace

double bandImbalance(RenderKernel kernel, const host::World& input, host::World& output,
                     const PF_ParamDef* params) {
    TimedBands bands{kernel,       input.def(),
                     output.def(), input.bitDepth(),
                     params,       std::vector<double>(workerCount()),
                     {0}};
    Multithreader threads(frameOf(input));
    threads.runRowBands(boost::bind(timedBand, boost::placeholders::_1, &bands));
    // The worker count is read anew by each render; a change between the two reads leaves the
    // slots and the bands unmatched.
    if (bands.done != bands.seconds.size()) throw std::runtime_error("the band count changed");
    const double slowest = *std::max_element(bands.seconds.begin(), bands.seconds.end());
    const double total = std::accumulate(bands.seconds.begin(), bands.seconds.end(), 0.0);
    // The same as slowest over mean. Four bands of 10, 10, 10 and 14 ms give 14 * 4 / 44, about
    // 1.27; equal bands give 1.
    return slowest * static_cast<double>(bands.seconds.size()) / total;
}

}  // namespace bench
}  // namespace zqf
