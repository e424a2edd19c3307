/*
 * Turns what is to be timed into closures of two stages: the outer one, run as set-up, fetches the
 * frames and builds a host or session, and the inner one it returns renders or computes one frame
 * and answers whether that worked. Frames, modules and curve inputs sit in function-local static
 * maps, filled on first request and not evicted, so the plain pointers the inner closures hold
 * stay valid while benchmarks run. An Effect is held by pointer until set-up runs and must live
 * that long. The band measurement alone drives the benchmark loop itself.
 */
#include "RowRenders.h"

#include "BenchFrame.h"
#include "ClampKernel.h"
#include "EmulatedHost.h"
#include "Multithreader.h"
#include "References.h"
#include "SoftClipKernel.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace zqf {
namespace bench {

using host::World;

std::string sizeName(Size s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

std::string benchName(const std::string& what, int depth, Size s) {
    return what + " " + std::to_string(depth) + "-bit " + sizeName(s);
}

// The popup is named twice, "RGB Max Type" for the emulated host and "rgbMaxType" for OFX. Both
// must match the clamp's parameter table: a display name the host can't find makes EffectHost
// throw.
const Effect kClamp = {
    "clamp",     ZQF_CLAMP_MODULE, "RGB Max Type", ClampKernel, "com.quillonworks.ZQFClamp",
    "rgbMaxType"};
const Effect kSoftClip = {"soft clip",    ZQF_SOFT_CLIP_MODULE,           "Mode",
                          SoftClipKernel, "com.quillonworks.ZQFSoftClip", "mode"};

// Any mode other than RGB and Luma reads as "Value", so a new mode needs a case here or its rows
// would be mislabelled.
const char* modeName(int mode) {
    return mode == kModeRgb ? "RGB" : mode == kModeLuma ? "Luma" : "Value";
}

namespace {

// One input and one output world per size and depth (and for the scene over a matte, stored
// premultiplied, one more), filled once and shared by every benchmark, so each renders the same
// frame into memory already touched.
struct FramePair {
    World input;
    World output;
    FramePair(Size s, int depth, bool matted)
        : input(s.width, s.height, depth), output(s.width, s.height, depth) {
        if (matted) {
            fillPremultipliedFrame(input, 20240611u);
        } else {
            fillFrame(input, 20240611u);
        }
    }
};

FramePair& frames(Size s, int depth, bool matted = false) {
    static std::map<std::tuple<int, int, int, bool>, std::unique_ptr<FramePair>> cache;
    // A new key gets a null pointer, which marks the first request; the reference lets reset fill
    // the map's own slot. If building the pair throws, the slot stays null and the next call tries
    // again.
    std::unique_ptr<FramePair>& pair = cache[std::make_tuple(s.width, s.height, depth, matted)];
    if (!pair) pair.reset(new FramePair(s, depth, matted));
    return *pair;
}

// Modules are keyed by path, so hosts made for the same path are built on one Module object.
const host::Module& moduleOf(const Effect& effect) {
    static std::map<std::string, std::unique_ptr<host::Module>> modules;
    std::unique_ptr<host::Module>& module = modules[effect.modulePath];
    if (!module) module.reset(new host::Module(effect.modulePath));
    return *module;
}

const char* const kRgbMax = "RGB Max";
const char* const kOfxRgbMax = "rgbMax";
const char* const kOfxMix = "mix";

// A host that has set the effect up at its defaults, with the measure popup at `mode` (1-based)
// and, where rgbMax is given, the clamp's "RGB Max" at it.
class EffectHost {
public:
    // Set-up comes first because it leaves the parameters at their defaults, over which the chosen
    // values are then written.
    EffectHost(const Effect& effect, int mode, double rgbMax) : host_(moduleOf(effect)) {
        if (host_.setUp() != PF_Err_NONE) throw std::runtime_error("set-up failed");
        param(effect.modeParam).u.pd.value = mode;
        // 0 (kDefaultRgbMax) means leave the parameter alone, so a maximum of 0 or less can't be
        // asked for. An effect without an "RGB Max" must be given 0, or the lookup throws.
        if (rgbMax > 0) param(kRgbMax).u.fs_d.value = rgbMax;
    }
    host::Host& host() { return host_; }

private:
    PF_ParamDef& param(const char* name) {
        const int index = host_.findParam(name);
        if (index < 0) throw std::runtime_error(std::string("no parameter ") + name);
        return host_.params()[index];
    }

    host::Host host_;
};

// Every value the soft clip hands its curve for a frame, gathered once per frame and measure.
CurveInputs& curveInputsOf(bool eachChannel, Size s, int depth) {
    static std::map<std::tuple<int, int, int, bool>, std::unique_ptr<CurveInputs>> cache;
    std::unique_ptr<CurveInputs>& inputs =
        cache[std::make_tuple(s.width, s.height, depth, eachChannel)];
    // The values come from the unmatted frame; the last part of the key is the measure here, not
    // the matte as in frames.
    if (!inputs) inputs.reset(new CurveInputs(curveInputs(frames(s, depth).input, eachChannel)));
    return *inputs;
}

}  // namespace

FrameSetUp moduleFrames(const Effect* effect, int mode, Size s, int depth, double rgbMax) {
    return [=]() -> Frame {
        // A pointer, since the inner closure captures by value and would copy the whole pair from
        // a reference.
        FramePair* f = &frames(s, depth);
        // Shared ownership keeps the host alive as long as any copy of the inner closure.
        const auto session = std::make_shared<EffectHost>(*effect, mode, rgbMax);
        return
            [=] { return session->host().renderFrame(f->input, f->output, depth) == PF_Err_NONE; };
    };
}

// The popup's 1-based mode is the choice mode - 1.
FrameSetUp ofxFrames(const Effect* effect, int mode, Size s, int depth, double rgbMax,
                     const OfxFeed& feed) {
    // The capture copies feed, which may be a default argument that is gone by the time set-up
    // runs.
    return [=]() -> Frame {
        // "Value" is 4 in the popup and so 3.0 here. RGB Max and Mix are added to the list only
        // where they differ from their defaults.
        std::vector<OfxValue> values = {{effect->ofxModeParam, mode - 1.0}};
        if (rgbMax > 0) values.push_back({kOfxRgbMax, rgbMax});
        if (feed.mix != 1) values.push_back({kOfxMix, feed.mix});
        const auto session = std::make_shared<OfxSession>(
            effect->ofxIdentifier, values, frames(s, depth, feed.matted).input, feed.inputs);
        return [session] { return session->render(); };
    };
}

const host::World& benchInput(Size s, int depth) { return frames(s, depth).input; }

FrameSetUp copyFrames(Size s, int depth) {
    return [=]() -> Frame {
        FramePair* f = &frames(s, depth);
        return [f] {
            threadedCopy(f->input, f->output);
            return true;
        };
    };
}

FrameSetUp oiioFrames(Size s) {
    return [=]() -> Frame {
        FramePair* f = &frames(s, 32);
        // Read once at set-up, so the frames of one run share a thread count.
        const int threads = static_cast<int>(workerCount());
        return [f, threads] {
            oiioClamp(f->input, f->output, threads);
            return true;
        };
    };
}

FrameSetUp curveFrames(bool eachChannel, Size s, int depth) {
    return [=]() -> Frame {
        // Fetched in the outer stage, so that gathering the values is not part of a frame's work.
        CurveInputs* inputs = &curveInputsOf(eachChannel, s, depth);
        return [inputs, s] {
            bareCurve(*inputs, 1.0, 0.5, s.height);
            return true;
        };
    };
}

FrameSetUp vectorCurveFrames(bool eachChannel, Size s, int depth) {
    return [=]() -> Frame {
        CurveInputs* inputs = &curveInputsOf(eachChannel, s, depth);
        return [inputs, s] {
            vectorCurve(*inputs, 1.0f, 0.5, s.height);
            return true;
        };
    };
}

// Counts the entries of the same cached list the curve closures run over, gathering it if no
// set-up has yet.
double curveEvaluations(bool eachChannel, Size s, int depth) {
    return static_cast<double>(curveInputsOf(eachChannel, s, depth).x.size());
}

FrameSetUp oneThreadFrames(const Effect* effect, Size s) {
    return [=]() -> Frame {
        FramePair* f = &frames(s, 32);
        // The host serves only to supply parameter records; the kernel is called directly, not
        // through the module.
        const auto session = std::make_shared<EffectHost>(*effect, kModeValue, kDefaultRgbMax);
        return [=] {
            oneThreadRender(effect->kernel, f->input, f->output, session->host().params().data());
            return true;
        };
    };
}

void bandBench(benchmark::State& state, const Effect* effect, Size s) {
    FramePair& f = frames(s, 32);
    EffectHost session(*effect, kModeValue, kDefaultRgbMax);
    double sum = 0;
    for (auto _ : state) {
        sum += bandImbalance(effect->kernel, f.input, f.output, session.host().params().data());
    }
    // Each frame adds one ratio, so two frames at 1.2 and 1.4 give 1.3.
    state.counters["imbalance"] = sum / static_cast<double>(state.iterations());
}

}  // namespace bench
}  // namespace zqf
