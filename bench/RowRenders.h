// What the rows render, each as the frames frameBench and pairedBench take: the modules on the
// emulated host, the OFX edition on the OFX test host, and the references each figure is judged
// against (a threaded copy, OpenImageIO's clamp, the bare and the vector curve, a kernel on one
// thread), over frames made once per size and depth and shared by every row.
#pragma once

#include "OfxFrames.h"
#include "PairedFrames.h"
#include "RenderKernel.h"
#include "World.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace zqf {
namespace bench {

struct Size {
    int width;
    int height;
};

std::string sizeName(Size s);
// "what 8-bit 3840x2160"
std::string benchName(const std::string& what, int depth, Size s);

struct Effect {
    const char* name;  // as the benchmarks are named
    const char* modulePath;
    const char* modeParam;      // the popup that chooses the measure
    RenderKernel kernel;        // the same kernel, linked, for the one-thread reference
    const char* ofxIdentifier;  // the same effect in the OFX bundle
    const char* ofxModeParam;   // and its measure choice, by its OFX name
};

extern const Effect kClamp;
extern const Effect kSoftClip;

// The measure popup's values, 1-based.
const int kModeLuma = 2;
const int kModeRgb = 3;
const int kModeValue = 4;

const char* modeName(int mode);

// The clamp's "RGB Max" where it is set below its default of 1, which no 8- or 16-bit channel
// passes: then the clamp limits the brighter half of the frame's channel values.
const double kLimitingRgbMax = 0.5;
const double kDefaultRgbMax = 0;  // "RGB Max" left at its default, as every other effect's setting

// The frames of an effect through the module on the emulated host, at its defaults but for the
// measure and, where rgbMax is given, the clamp's "RGB Max".
FrameSetUp moduleFrames(const Effect* effect, int mode, Size s, int depth, double rgbMax);

// How the OFX rows feed the OFX edition besides its effect's settings.
struct OfxFeed {
    // The scene over a matte, stored premultiplied (fillPremultipliedFrame), in place of the bench
    // frame, however the host declares it.
    bool matted = false;
    OfxInputs inputs;  // the Source's premultiplication as the host declares it, and the mask
    double mix = 1;    // "Mix"
};

// The same frame as RGBA pixels of the depth, rows bottom-up, through the OFX edition on the OFX
// test host, with the same settings and fed as asked.
FrameSetUp ofxFrames(const Effect* effect, int mode, Size s, int depth, double rgbMax,
                     const OfxFeed& feed = OfxFeed());

// The bench frame every row of a size and depth renders, made on first use.
const host::World& benchInput(Size s, int depth);

// The input's bytes copied into the output world in a render's bands and threads.
FrameSetUp copyFrames(Size s, int depth);

// OpenImageIO's clamp of the 32-bit frame on as many threads as a render.
FrameSetUp oiioFrames(Size s);

// The library curve (bare) or the kernels' vector curve over every value the soft clip hands its
// curve for the frame ("RGB" when eachChannel, else "Value"), in a render's bands and threads.
FrameSetUp curveFrames(bool eachChannel, Size s, int depth);
FrameSetUp vectorCurveFrames(bool eachChannel, Size s, int depth);
// How many evaluations those take.
double curveEvaluations(bool eachChannel, Size s, int depth);

// The effect's kernel at "Value" over the whole 32-bit frame on one worker thread.
FrameSetUp oneThreadFrames(const Effect* effect, Size s);

// The mean over each repetition's frames of the slowest band's time over the mean band's, as the
// counter "imbalance", for the soft clip at "Value" over the 32-bit frame.
void bandBench(benchmark::State& state, const Effect* effect, Size s);

}  // namespace bench
}  // namespace zqf
