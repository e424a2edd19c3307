// What each benchmark figure is judged against, measured in the same run: the memory limit (a
// threaded copy), a peer (OpenImageIO's clamp), the math limit of the soft clip (the bare curve)
// and the kernel's band function on one thread.
#pragma once

#include "RenderKernel.h"
#include "World.h"

#include <vector>

namespace zqf {
namespace bench {

// The input world's rows copied into the output world, in the same bands on the same number of
// threads as a render.
void threadedCopy(const host::World& input, host::World& output);

// OpenImageIO's ImageBufAlgo::clamp of red, green and blue to [0, 1] over the same 32-bit frame,
// alpha passed through, on `threads` threads.
void oiioClamp(const host::World& input, host::World& output, int threads);

// Every value the soft clip hands to its curve for one frame, row by row: the measure of each
// pixel in "Value", each channel in "RGB", only those the curve does not pass straight back
// (greater than 0).
struct CurveInputs {
    std::vector<double> x;
    std::vector<std::size_t> rowStart;  // row y's inputs are x[rowStart[y]] to x[rowStart[y + 1]]
    std::vector<float> single;          // the same values in single precision
    std::vector<float> y;               // where the evaluations land
};
CurveInputs curveInputs(const host::World& input, bool eachChannel);

// The bare curve over those inputs, M * pow(tanh(pow(x / M, p)), 1 / p) with p and 1 / p
// computed once, in the same row bands on the same number of threads as a render.
void bareCurve(CurveInputs& inputs, double maximum, double kneeSharpness, int height);

// The kernels' vector curve (softClipCurves, on the fastest path) over the same inputs in the
// same bands; the library curve over them divided by this is its gain.
void vectorCurve(CurveInputs& inputs, float maximum, double kneeSharpness, int height);

// A render kernel with the whole frame as its band, run on one worker thread.
void oneThreadRender(RenderKernel kernel, const host::World& input, host::World& output,
                     const PF_ParamDef* params);

// A render kernel over the frame in the bands and threads of a render, each band timing itself:
// the slowest band's time over the mean of the bands'. A frame takes as long as its slowest band,
// so on n threads it renders at most n / this times as fast as one thread at the bands' mean
// speed; where processors run at unequal speeds, equal bands cannot do better.
double bandImbalance(RenderKernel kernel, const host::World& input, host::World& output,
                     const PF_ParamDef* params);

}  // namespace bench
}  // namespace zqf
