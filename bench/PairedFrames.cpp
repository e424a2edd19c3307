/*
 * Runs render callbacks inside Google Benchmark loops, either one render alone or two in
 * alternating order. Set-up happens before the loop and stays out of the figures. A failed render
 * marks the benchmark as an error and ends its loop.
 */
#include "PairedFrames.h"

#include "FrameCosts.h"

#include <chrono>

namespace zqf {
namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Renders the frame, adding its time to seconds; false when the render failed.
bool timed(const Frame& frame, double& seconds) {
    const Clock::time_point start = Clock::now();
    const bool rendered = frame();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    return rendered;
}

}  // namespace

void frameBench(benchmark::State& state, const FrameSetUp& setUp) {
    const Frame frame = setUp();
    // Taken after setUp, so the costs of setting up are not charged to the frames.
    const FrameCosts costs;
    for (auto _ : state) {
        if (!frame()) {
            state.SkipWithError("render failed");
            break;
        }
    }
    costs.report(state);
}

void pairedBench(benchmark::State& state, const FrameSetUp& numerator,
                 const FrameSetUp& denominator) {
    const Frame first = numerator();
    const Frame second = denominator();
    double firstSeconds = 0;
    double secondSeconds = 0;
    bool firstNext = true;
    for (auto _ : state) {
        // Each render adds to its own total whichever goes first; && skips the second when the
        // first fails.
        const bool rendered = firstNext
                                  ? timed(first, firstSeconds) && timed(second, secondSeconds)
                                  : timed(second, secondSeconds) && timed(first, firstSeconds);
        if (!rendered) {
            state.SkipWithError("render failed");
            break;
        }
        firstNext = !firstNext;
    }
    const double frames = static_cast<double>(state.iterations());
    if (frames == 0 || secondSeconds == 0) return;
    // For example, 0.3 s against 0.2 s over 10 iterations gives ratio 1.5, ms 30 and reference_ms
    // 20.
    state.counters["ratio"] = firstSeconds / secondSeconds;
    state.counters["ms"] = firstSeconds * 1e3 / frames;
    state.counters["reference_ms"] = secondSeconds * 1e3 / frames;
}

}  // namespace bench
}  // namespace zqf
