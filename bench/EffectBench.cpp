// Renders through both modules on the emulated host at HD and UHD, 8, 16 and 32 bits, next to the
// references each figure is judged against, and ends with one table of ratios of medians.
#include "BenchFrame.h"
#include "ClampKernel.h"
#include "EmulatedHost.h"
#include "Multithreader.h"
#include "OfxFrames.h"
#include "PairedFrames.h"
#include "PythonFrames.h"
#include "RatioReport.h"
#include "References.h"
#include "SoftClipKernel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace zqf {
namespace bench {

namespace {

using host::World;

struct Size {
    int width;
    int height;
};

const Size kSizes[] = {{1920, 1080}, {3840, 2160}};
const int kDepths[] = {8, 16, 32};
const int kRepetitions = 7;

std::string sizeName(Size s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

std::string benchName(const std::string& what, int depth, Size s) {
    return what + " " + std::to_string(depth) + "-bit " + sizeName(s);
}

// One input and one output world per size and depth, filled once and shared by every benchmark,
// so each renders the same frame into memory already touched.
struct FramePair {
    World input;
    World output;
    FramePair(Size s, int depth)
        : input(s.width, s.height, depth), output(s.width, s.height, depth) {
        fillFrame(input, 20240611u);
    }
};

FramePair& frames(Size s, int depth) {
    static std::map<std::tuple<int, int, int>, std::unique_ptr<FramePair>> cache;
    std::unique_ptr<FramePair>& pair = cache[std::make_tuple(s.width, s.height, depth)];
    if (!pair) pair.reset(new FramePair(s, depth));
    return *pair;
}

struct Effect {
    const char* name;  // as the benchmarks are named
    const char* modulePath;
    const char* modeParam;      // the popup that chooses the measure
    RenderKernel kernel;        // the same kernel, linked, for the one-thread reference
    const char* ofxIdentifier;  // the same effect in the OFX bundle
    const char* ofxModeParam;   // and its measure choice, by its OFX name
};

const Effect kClamp = {
    "clamp",     ZQF_CLAMP_MODULE, "RGB Max Type", ClampKernel, "com.quillonworks.ZQFClamp",
    "rgbMaxType"};
const Effect kSoftClip = {"soft clip",    ZQF_SOFT_CLIP_MODULE,           "Mode",
                          SoftClipKernel, "com.quillonworks.ZQFSoftClip", "mode"};

const host::Module& moduleOf(const Effect& effect) {
    static std::map<std::string, std::unique_ptr<host::Module>> modules;
    std::unique_ptr<host::Module>& module = modules[effect.modulePath];
    if (!module) module.reset(new host::Module(effect.modulePath));
    return *module;
}

// The clamp's "RGB Max" where it is set below its default of 1, which no 8- or 16-bit channel
// passes: then the clamp limits the brighter half of the frame's channel values.
const char* const kRgbMax = "RGB Max";
const char* const kOfxRgbMax = "rgbMax";
const double kLimitingRgbMax = 0.5;
const double kDefaultRgbMax = 0;  // "RGB Max" left at its default, as every other effect's setting

// A host that has set the effect up at its defaults, with the measure popup at `mode` (1-based)
// and, where rgbMax is given, the clamp's "RGB Max" at it.
class EffectHost {
public:
    EffectHost(const Effect& effect, int mode, double rgbMax) : host_(moduleOf(effect)) {
        if (host_.setUp() != PF_Err_NONE) throw std::runtime_error("set-up failed");
        param(effect.modeParam).u.pd.value = mode;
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

const int kModeLuma = 2;
const int kModeRgb = 3;
const int kModeValue = 4;

const char* modeName(int mode) {
    return mode == kModeRgb ? "RGB" : mode == kModeLuma ? "Luma" : "Value";
}

// The frames of an effect through the module on the emulated host.
FrameSetUp moduleFrames(const Effect* effect, int mode, Size s, int depth, double rgbMax) {
    return [=]() -> Frame {
        FramePair* f = &frames(s, depth);
        const auto session = std::make_shared<EffectHost>(*effect, mode, rgbMax);
        return
            [=] { return session->host().renderFrame(f->input, f->output, depth) == PF_Err_NONE; };
    };
}

// The same frame as RGBA pixels of the depth, rows bottom-up, through the OFX edition on the OFX
// test host; the popup's 1-based mode is the choice mode - 1.
FrameSetUp ofxFrames(const Effect* effect, int mode, Size s, int depth, double rgbMax) {
    return [=]() -> Frame {
        std::vector<OfxValue> values = {{effect->ofxModeParam, mode - 1.0}};
        if (rgbMax > 0) values.push_back({kOfxRgbMax, rgbMax});
        const auto session =
            std::make_shared<OfxSession>(effect->ofxIdentifier, values, frames(s, depth).input);
        return [session] { return session->render(); };
    };
}

FrameSetUp copyFrames(Size s, int depth) {
    return [=]() -> Frame {
        FramePair* f = &frames(s, depth);
        return [f] {
            threadedCopy(f->input, f->output);
            return true;
        };
    };
}

void oneThreadBench(benchmark::State& state, const Effect* effect, Size s) {
    FramePair& f = frames(s, 32);
    EffectHost session(*effect, kModeValue, kDefaultRgbMax);
    for (auto _ : state)
        oneThreadRender(effect->kernel, f.input, f.output, session.host().params().data());
}

// The mean over each repetition's frames of the slowest band's time over the mean band's.
void bandBench(benchmark::State& state, const Effect* effect, Size s) {
    FramePair& f = frames(s, 32);
    EffectHost session(*effect, kModeValue, kDefaultRgbMax);
    double sum = 0;
    for (auto _ : state) {
        sum += bandImbalance(effect->kernel, f.input, f.output, session.host().params().data());
    }
    state.counters["imbalance"] = sum / static_cast<double>(state.iterations());
}

void oiioBench(benchmark::State& state, Size s) {
    FramePair& f = frames(s, 32);
    const int threads = static_cast<int>(workerCount());
    for (auto _ : state) oiioClamp(f.input, f.output, threads);
}

void curveBench(benchmark::State& state, bool eachChannel, Size s, int depth) {
    CurveInputs inputs = curveInputs(frames(s, depth).input, eachChannel);
    for (auto _ : state) bareCurve(inputs, 1.0, 0.5, s.height);
    state.counters["evaluations"] = static_cast<double>(inputs.x.size());
}

void vectorCurveBench(benchmark::State& state, bool eachChannel, Size s, int depth) {
    CurveInputs inputs = curveInputs(frames(s, depth).input, eachChannel);
    for (auto _ : state) vectorCurve(inputs, 1.0f, 0.5, s.height);
    state.counters["evaluations"] = static_cast<double>(inputs.x.size());
}

double smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Short repetitions, many of them, interleaved with the other benchmarks': on a machine shared
// with other work the median then falls on quiet moments, and the best shows the uncontended time.
template <class Fn, class... Args>
void add(const std::string& name, int iterations, int repetitions, Fn fn, Args... args) {
    benchmark::RegisterBenchmark(name.c_str(), fn, args...)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations)
        ->Repetitions(repetitions)
        ->ComputeStatistics("best", smallest)
        ->DisplayAggregatesOnly(true);
}

// Frames that take milliseconds get several iterations per repetition; a soft clip frame, or the
// curve over as many evaluations, takes long enough alone.
const int kFastIterations = 4;
const int kFastRepetitions = 31;
const int kSlowRepetitions = 9;
// A pair's ratio still spreads by a fifth either way from one repetition to the next (each frame
// meets the machine's changes of its own); twice the repetitions narrow its median's spread by
// about 30 % (1 / sqrt 2). All the rows in turn take about a minute of the run.
const int kPairedRepetitions = 61;

void addFrames(const std::string& name, const FrameSetUp& setUp) {
    add(name, kFastIterations, kFastRepetitions, frameBench, setUp);
}

// The OFX edition's rows: the effect and its measure, and the key of its ratios.
struct OfxRow {
    const char* key;
    const Effect* effect;
    int mode;
};
const OfxRow kOfxRows[] = {{"clamp", &kClamp, kModeValue},
                           {"softclip", &kSoftClip, kModeValue},
                           {"softclip_rgb", &kSoftClip, kModeRgb}};

// The soft clip's "RGB" is measured at the integer depths only, where hosts hand it over and its
// rows look up tables.
bool measured(const OfxRow& o, int depth) { return depth != 32 || o.mode != kModeRgb; }

std::string ofxName(const OfxRow& o, int depth, Size s) {
    return benchName(std::string("ofx ") + o.effect->name + " " + modeName(o.mode), depth, s);
}

// A pair of renders that an OFX row's ratio takes, frame by frame in turn: "module" or "copy".
std::string versus(const OfxRow& o, int depth, Size s, const char* reference) {
    return ofxName(o, depth, s) + " vs " + reference;
}

// zqf called from Python as a pipeline calls it, into an array it keeps, against the OFX edition's
// render of the same pixels, frames in turn; beside them numpy's own copy of the array, the
// reference a Python user has at hand. The measure is given as a keyword, so that the call's
// keyword handling is timed too.
struct PythonRow {
    const char* key;
    const Effect* effect;
    const char* call;
};
const PythonRow kPythonRows[] = {
    {"clamp", &kClamp, "zqf.clamp(image, out=out, rgb_max_type='Value')"},
    {"softclip", &kSoftClip, "zqf.soft_clip(image, out=out, mode='Value')"}};
const int kPythonDepths[] = {8, 32};

std::string pythonName(const PythonRow& p, int depth, Size s) {
    return benchName(std::string("python ") + p.effect->name + " Value", depth, s);
}

WorldSource inputOf(Size s, int depth) {
    return [s, depth]() -> const World& { return frames(s, depth).input; };
}

void registerPython(Size s) {
    for (int depth : kPythonDepths) {
        addFrames(benchName("numpy copy", depth, s),
                  pythonFrames("numpy.copyto(out, image)", inputOf(s, depth)));
        for (const PythonRow& p : kPythonRows) {
            const FrameSetUp python = pythonFrames(p.call, inputOf(s, depth));
            addFrames(pythonName(p, depth, s), python);
            add(pythonName(p, depth, s) + " vs ofx", kFastIterations, kPairedRepetitions,
                pairedBench, python, ofxFrames(p.effect, kModeValue, s, depth, kDefaultRgbMax));
        }
    }
}

void registerAll() {
    for (Size s : kSizes) {
        for (int depth : kDepths) {
            addFrames(benchName("copy", depth, s), copyFrames(s, depth));
            for (int mode : {kModeValue, kModeRgb}) {
                addFrames(benchName(std::string("clamp ") + modeName(mode), depth, s),
                          moduleFrames(&kClamp, mode, s, depth, kDefaultRgbMax));
                addFrames(benchName(std::string("soft clip ") + modeName(mode), depth, s),
                          moduleFrames(&kSoftClip, mode, s, depth, kDefaultRgbMax));
                add(benchName(std::string("curve ") + modeName(mode), depth, s), 1,
                    kSlowRepetitions, curveBench, mode == kModeRgb, s, depth);
                add(benchName(std::string("vector curve ") + modeName(mode), depth, s),
                    kFastIterations, kFastRepetitions, vectorCurveBench, mode == kModeRgb, s,
                    depth);
            }
        }
        add(benchName("oiio clamp", 32, s), kFastIterations, kFastRepetitions, oiioBench, s);
        // What hosts hand over: RGBA floats, bytes, and shorts when the output needs more than
        // 8 bits; each beside the module at the same depth and, at the integer depths, a threaded
        // copy of the same bytes.
        for (const OfxRow& o : kOfxRows) {
            for (int depth : kDepths) {
                if (!measured(o, depth)) continue;
                const FrameSetUp ofx = ofxFrames(o.effect, o.mode, s, depth, kDefaultRgbMax);
                addFrames(ofxName(o, depth, s), ofx);
                add(versus(o, depth, s, "module"), kFastIterations, kPairedRepetitions, pairedBench,
                    ofx, moduleFrames(o.effect, o.mode, s, depth, kDefaultRgbMax));
                if (depth == 32) continue;
                add(versus(o, depth, s, "copy"), kFastIterations, kPairedRepetitions, pairedBench,
                    ofx, copyFrames(s, depth));
            }
        }
        // At its defaults the clamp leaves every integer channel as it is, so the rows above copy
        // the colour channels; these show it limiting.
        if (s.width == 3840) {
            for (int depth : {8, 16}) {
                addFrames(benchName("clamp Value limiting", depth, s),
                          moduleFrames(&kClamp, kModeValue, s, depth, kLimitingRgbMax));
                addFrames(benchName("ofx clamp Value limiting", depth, s),
                          ofxFrames(&kClamp, kModeValue, s, depth, kLimitingRgbMax));
            }
        }
        if (s.width == 3840) registerPython(s);
        add(benchName("clamp Value one thread", 32, s), kFastIterations, kFastRepetitions,
            oneThreadBench, &kClamp, s);
        addFrames(benchName("soft clip Luma", 32, s),
                  moduleFrames(&kSoftClip, kModeLuma, s, 32, kDefaultRgbMax));
        add(benchName("soft clip Value one thread", 32, s), kFastIterations, kFastRepetitions,
            oneThreadBench, &kSoftClip, s);
        add(benchName("soft clip Value bands", 32, s), kFastIterations, kFastRepetitions, bandBench,
            &kSoftClip, s);
    }
}

// The table's rows at one size; the keys at UHD are the plain ones.
std::vector<Ratio> ratiosAt(const MedianCollector& m, Size s, bool uhd) {
    const std::string suffix = uhd ? "" : "_" + sizeName(s);
    std::vector<Ratio> rows;
    const auto row = [&](const std::string& key, const std::string& label, const std::string& num,
                         const std::string& den, const std::string& target) {
        if (m.has(num) && m.has(den)) {
            rows.push_back(timeRatio(m, key + suffix, label, num, den, uhd ? target : ""));
        }
    };
    for (int depth : kDepths) {
        const std::string d = std::to_string(depth);
        row("clamp" + d + "_vs_copy", "clamp Value " + d + "-bit / threaded copy",
            benchName("clamp Value", depth, s), benchName("copy", depth, s),
            depth == 32 ? "<= 1.5" : "<= 3");
        row("clamp_rgb" + d + "_vs_copy", "clamp RGB " + d + "-bit / threaded copy",
            benchName("clamp RGB", depth, s), benchName("copy", depth, s), "");
    }
    row("clamp32_vs_oiio", "clamp Value 32-bit / OIIO clamp", benchName("clamp Value", 32, s),
        benchName("oiio clamp", 32, s), "<= 0.333");
    row("clamp_rgb32_vs_oiio", "clamp RGB 32-bit / OIIO clamp", benchName("clamp RGB", 32, s),
        benchName("oiio clamp", 32, s), "");
    for (int depth : kDepths) {
        const std::string d = std::to_string(depth);
        row(depth == 32 ? "softclip32_vs_curve" : "softclip" + d + "_vs_curve",
            "soft clip Value " + d + "-bit / bare curve", benchName("soft clip Value", depth, s),
            benchName("curve Value", depth, s), depth == 32 ? "<= 1.1" : "");
        row("softclip_rgb" + d + "_vs_curve", "soft clip RGB " + d + "-bit / bare curve",
            benchName("soft clip RGB", depth, s), benchName("curve RGB", depth, s),
            depth == 32 ? "<= 1.1" : "");
    }
    // The soft clip against the memory limit, and against the vector curve alone.
    for (int depth : kDepths) {
        const std::string d = std::to_string(depth);
        row("softclip" + d + "_vs_copy", "soft clip Value " + d + "-bit / threaded copy",
            benchName("soft clip Value", depth, s), benchName("copy", depth, s),
            depth == 32 ? "<= 4" : "<= 3");
        row("softclip_rgb" + d + "_vs_copy", "soft clip RGB " + d + "-bit / threaded copy",
            benchName("soft clip RGB", depth, s), benchName("copy", depth, s),
            depth == 32 ? "<= 8" : "<= 3");
        row("softclip" + d + "_vs_vector_curve", "soft clip Value " + d + "-bit / vector curve",
            benchName("soft clip Value", depth, s), benchName("vector curve Value", depth, s), "");
        row("softclip_rgb" + d + "_vs_vector_curve", "soft clip RGB " + d + "-bit / vector curve",
            benchName("soft clip RGB", depth, s), benchName("vector curve RGB", depth, s), "");
    }
    row("softclip_luma32_vs_copy", "soft clip Luma 32-bit / threaded copy",
        benchName("soft clip Luma", 32, s), benchName("copy", 32, s), "<= 4");
    // The OFX edition against the module, the same kernels behind another host API (at 16 bits
    // the module's world of 0 to 32768 against OFX's shorts of 0 to 65535, the same pixel count);
    // and at the integer depths hosts hand over, against the memory limit. Each is the median over
    // repetitions of frames rendered in turn with the reference.
    const auto paired = [&](const std::string& key, const std::string& label,
                            const std::string& pair, const std::string& target) {
        if (m.has(pair + "/ratio"))
            rows.push_back(pairedRatio(m, key + suffix, label, pair, uhd ? target : ""));
    };
    for (const OfxRow& o : kOfxRows) {
        for (int depth : kDepths) {
            if (!measured(o, depth)) continue;
            const std::string d = std::to_string(depth);
            const std::string what =
                std::string("OFX ") + o.effect->name + " " + modeName(o.mode) + " " + d + "-bit";
            paired(std::string("ofx_") + o.key + d + "_vs_ae", what + " / module, in turn",
                   versus(o, depth, s, "module"), "<= 1.1");
            if (depth == 32) continue;
            paired(std::string("ofx_") + o.key + d + "_vs_copy", what + " / threaded copy, in turn",
                   versus(o, depth, s, "copy"), o.mode == kModeRgb ? "<= 3" : "<= 2.5");
        }
    }
    // The clamp at "RGB Max" 0.5, where it limits integer channels.
    for (int depth : {8, 16}) {
        const std::string d = std::to_string(depth);
        row("ofx_clamp_limiting" + d + "_vs_ae", "OFX clamp Value limiting " + d + "-bit / module",
            benchName("ofx clamp Value limiting", depth, s),
            benchName("clamp Value limiting", depth, s), "");
        row("clamp_limiting" + d + "_vs_copy", "clamp Value limiting " + d + "-bit / threaded copy",
            benchName("clamp Value limiting", depth, s), benchName("copy", depth, s), "");
        row("ofx_clamp_limiting" + d + "_vs_copy",
            "OFX clamp Value limiting " + d + "-bit / threaded copy",
            benchName("ofx clamp Value limiting", depth, s), benchName("copy", depth, s), "");
    }
    // zqf from Python against the OFX edition, frames in turn, and against numpy's copy.
    for (int depth : kPythonDepths) {
        const std::string d = std::to_string(depth);
        for (const PythonRow& p : kPythonRows) {
            const std::string what =
                std::string("Python ") + p.effect->name + " Value " + d + "-bit";
            paired("python_" + std::string(p.key) + d + "_vs_ofx", what + " / OFX, in turn",
                   pythonName(p, depth, s) + " vs ofx", "<= 1.1");
            row("python_" + std::string(p.key) + d + "_vs_numpy_copy", what + " / numpy copy",
                pythonName(p, depth, s), benchName("numpy copy", depth, s), "");
        }
        row("numpy_copy" + d + "_vs_copy", "numpy copy " + d + "-bit / threaded copy",
            benchName("numpy copy", depth, s), benchName("copy", depth, s), "");
    }
    // The clamp is bound by memory, which a second thread shares; only the soft clip's scaling
    // has a target.
    row("clamp32_thread_scaling", "clamp Value 32-bit: one thread / threaded",
        benchName("clamp Value one thread", 32, s), benchName("clamp Value", 32, s), "");
    row("softclip32_thread_scaling", "soft clip Value 32-bit: one thread / threaded",
        benchName("soft clip Value one thread", 32, s), benchName("soft clip Value", 32, s),
        ">= 1.8");
    // What caps that scaling where the processors run at unequal speeds (see bandImbalance).
    const std::string imbalance = benchName("soft clip Value bands", 32, s) + "/imbalance";
    if (m.has(imbalance)) {
        rows.push_back(counterFigure(m, "softclip32_band_imbalance" + suffix,
                                     "soft clip Value 32-bit: slowest band / mean", imbalance));
    }
    return rows;
}

}  // namespace

}  // namespace bench
}  // namespace zqf

// --ratios_json=PATH names the JSON file; every other flag is Google Benchmark's. Repetitions of
// different benchmarks are interleaved at random unless asked otherwise, so that load from other
// processes falls on the references as much as on the renders.
int main(int argc, char** argv) {
    using namespace zqf::bench;
    std::string jsonPath = "ratios.json";
    std::vector<char*> args;
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(argv[0]);
    args.push_back(interleave);
    const char* const jsonFlag = "--ratios_json=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], jsonFlag, std::strlen(jsonFlag)) == 0) {
            jsonPath = argv[i] + std::strlen(jsonFlag);
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    try {
        startPython();
        registerAll();
        MedianCollector collector;
        benchmark::RunSpecifiedBenchmarks(&collector);
        std::vector<Ratio> all;
        for (Size s : kSizes) {
            const bool uhd = s.width == 3840;
            const std::vector<Ratio> rows = ratiosAt(collector, s, uhd);
            printTable(rows, "Ratios of medians at " + sizeName(s) + " on " +
                                 std::to_string(zqf::workerCount()) + " threads" +
                                 (uhd ? " (targets apply here)" : ""));
            all.insert(all.end(), rows.begin(), rows.end());
        }
        writeJson(all, jsonPath);
        std::printf("\nwritten %s\n", jsonPath.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench: %s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
