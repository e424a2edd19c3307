// Two renders timed frame by frame in turn, for figures that compare them. On a machine whose
// speed changes from one moment to the next (a virtual machine whose two processors are at times
// served by one), medians of rows measured apart fall on different moments; a pair of frames
// rendered back to back falls on the same one.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace zqf {
namespace bench {

// Renders one frame; false when the render failed.
using Frame = std::function<bool()>;
// Sets up what renders the frames of one repetition (a host session, an OFX instance) and gives
// the frame to render; what it sets up lives as long as the frame it gives.
using FrameSetUp = std::function<Frame()>;

// The frames of one render, each iteration one frame; reports processor time and page faults per
// frame as FrameCosts does.
void frameBench(benchmark::State& state, const FrameSetUp& setUp);

// One frame of each render per iteration, the order swapped every iteration so that neither
// always follows the other. Reports "ratio": the repetition's time for numerator's frames over
// its time for denominator's; and each one's time per frame, "ms" and "reference_ms".
void pairedBench(benchmark::State& state, const FrameSetUp& numerator,
                 const FrameSetUp& denominator);

}  // namespace bench
}  // namespace zqf
