// Renders through both modules on the emulated host and through the OFX edition on the OFX test
// host at HD and UHD, 8, 16 and 32 bits, next to the references each figure is judged against,
// and ends with one table of ratios, each of frames rendered in turn with its reference.
#include "Multithreader.h"
#include "PairedFrames.h"
#include "PythonFrames.h"
#include "RatioReport.h"
#include "RowRenders.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace zqf {
namespace bench {

namespace {

const Size kSizes[] = {{1920, 1080}, {3840, 2160}};
const int kDepths[] = {8, 16, 32};

double smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Iterations per repetition, and repetitions.
struct Pace {
    int iterations;
    int repetitions;
};

// Short repetitions, many of them, interleaved with the other benchmarks': on a machine shared
// with other work the median then falls on quiet moments, and the best shows the uncontended time.
// Frames that take milliseconds get several iterations per repetition; the bare curve over a
// frame's evaluations takes long enough alone.
const Pace kFrames = {4, 31};
const Pace kCurveFrames = {1, 9};
// A pair's ratio still spreads by a fifth either way from one repetition to the next (each frame
// meets the machine's changes of its own); twice the repetitions narrow its median's spread by
// about 30 % (1 / sqrt 2). Pairs with a frame of tens of milliseconds or more (a 32-bit soft clip,
// OpenImageIO, the vector curve, one thread, the OFX edition's premultiplied and masked renders,
// which work in floats at every depth) take one frame each per repetition, and those with the bare
// curve, hundreds of milliseconds, as few repetitions as its own row.
const Pace kPairs = {4, 61};
const Pace kSlowPairs = {1, 31};
const Pace kCurvePairs = {1, 9};

template <class Fn, class... Args>
void add(const std::string& name, Pace pace, Fn fn, Args... args) {
    benchmark::RegisterBenchmark(name.c_str(), fn, args...)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(pace.iterations)
        ->Repetitions(pace.repetitions)
        ->ComputeStatistics("best", smallest)
        ->DisplayAggregatesOnly(true);
}

void addFrames(const std::string& name, const FrameSetUp& setUp) {
    add(name, kFrames, frameBench, setUp);
}

void curveBench(benchmark::State& state, bool eachChannel, Size s, int depth, bool vector) {
    frameBench(state, vector ? vectorCurveFrames(eachChannel, s, depth)
                             : curveFrames(eachChannel, s, depth));
    state.counters["evaluations"] = curveEvaluations(eachChannel, s, depth);
}

// A figure of the table: the ratio of a row of frames rendered in turn, a render's over its
// reference's.
struct PairedRow {
    int width;           // the size it is measured at
    std::string key;     // in ratios.json, the size appended below UHD
    std::string label;   // in the table
    std::string name;    // the benchmark's
    std::string target;  // applied at UHD
};

std::vector<PairedRow>& pairedRows() {
    static std::vector<PairedRow> rows;
    return rows;
}

// Registers the pair's row and its figure, the table keeping the order they are added in.
void addPair(Size s, const std::string& key, const std::string& label, const std::string& name,
             const std::string& target, Pace pace, const FrameSetUp& numerator,
             const FrameSetUp& denominator) {
    add(name, pace, pairedBench, numerator, denominator);
    pairedRows().push_back({s.width, key, label + ", in turn", name, target});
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

std::string ofxName(const OfxRow& o, const std::string& how, int depth, Size s) {
    return benchName(std::string("ofx ") + o.effect->name + " " + modeName(o.mode) + how, depth, s);
}

std::string ofxLabel(const OfxRow& o, int depth) {
    return std::string("OFX ") + o.effect->name + " " + modeName(o.mode) + " " +
           std::to_string(depth) + "-bit";
}

// The module's figures: its renders against the memory limit, a peer and the curve.
void addModulePairs(Size s) {
    for (int depth : kDepths) {
        const std::string d = std::to_string(depth);
        for (int mode : {kModeValue, kModeRgb}) {
            const std::string what = std::string("clamp ") + modeName(mode);
            addPair(s, mode == kModeRgb ? "clamp_rgb" + d + "_vs_copy" : "clamp" + d + "_vs_copy",
                    what + " " + d + "-bit / threaded copy", benchName(what, depth, s) + " vs copy",
                    mode == kModeRgb ? ""
                    : depth == 32    ? "<= 1.5"
                                     : "<= 3",
                    kPairs, moduleFrames(&kClamp, mode, s, depth, kDefaultRgbMax),
                    copyFrames(s, depth));
        }
    }
    for (int mode : {kModeValue, kModeRgb}) {
        const std::string what = std::string("clamp ") + modeName(mode);
        addPair(s, mode == kModeRgb ? "clamp_rgb32_vs_oiio" : "clamp32_vs_oiio",
                what + " 32-bit / OIIO clamp", benchName(what, 32, s) + " vs oiio clamp",
                mode == kModeRgb ? "" : "<= 0.333", kSlowPairs,
                moduleFrames(&kClamp, mode, s, 32, kDefaultRgbMax), oiioFrames(s));
    }
    const auto softClip = [&](int mode, int depth) {
        return moduleFrames(&kSoftClip, mode, s, depth, kDefaultRgbMax);
    };
    for (int depth : kDepths) {
        const std::string d = std::to_string(depth);
        for (int mode : {kModeValue, kModeRgb}) {
            const std::string what = std::string("soft clip ") + modeName(mode);
            addPair(s, (mode == kModeRgb ? "softclip_rgb" : "softclip") + d + "_vs_curve",
                    what + " " + d + "-bit / bare curve", benchName(what, depth, s) + " vs curve",
                    depth == 32 ? "<= 1.1" : "", kCurvePairs, softClip(mode, depth),
                    curveFrames(mode == kModeRgb, s, depth));
        }
    }
    // The soft clip against the memory limit, and against the vector curve alone.
    const auto what = [](int mode) { return std::string("soft clip ") + modeName(mode); };
    const auto key = [](int mode, const std::string& d) {
        return (mode == kModeRgb ? "softclip_rgb" : "softclip") + d;
    };
    for (int depth : kDepths) {
        const std::string d = std::to_string(depth);
        for (int mode : {kModeValue, kModeRgb}) {
            const std::string copyTarget = depth != 32        ? "<= 3"
                                           : mode == kModeRgb ? "<= 8"
                                                              : "<= 4";
            addPair(s, key(mode, d) + "_vs_copy", what(mode) + " " + d + "-bit / threaded copy",
                    benchName(what(mode), depth, s) + " vs copy", copyTarget,
                    depth == 32 ? kSlowPairs : kPairs, softClip(mode, depth), copyFrames(s, depth));
        }
        for (int mode : {kModeValue, kModeRgb}) {
            addPair(s, key(mode, d) + "_vs_vector_curve",
                    what(mode) + " " + d + "-bit / vector curve",
                    benchName(what(mode), depth, s) + " vs vector curve", "", kSlowPairs,
                    softClip(mode, depth), vectorCurveFrames(mode == kModeRgb, s, depth));
        }
    }
    addPair(s, "softclip_luma32_vs_copy", "soft clip Luma 32-bit / threaded copy",
            benchName("soft clip Luma", 32, s) + " vs copy", "<= 4", kSlowPairs,
            softClip(kModeLuma, 32), copyFrames(s, 32));
}

// The OFX edition against the module, the same kernels behind another host API (at 16 bits the
// module's world of 0 to 32768 against OFX's shorts of 0 to 65535, the same pixel count); at the
// integer depths hosts hand over, against the memory limit; and what premultiplied sources and
// masks cost it.
void addOfxPairs(Size s) {
    for (const OfxRow& o : kOfxRows) {
        for (int depth : kDepths) {
            if (!measured(o, depth)) continue;
            const std::string d = std::to_string(depth);
            const FrameSetUp ofx = ofxFrames(o.effect, o.mode, s, depth, kDefaultRgbMax);
            addPair(s, std::string("ofx_") + o.key + d + "_vs_ae", ofxLabel(o, depth) + " / module",
                    ofxName(o, "", depth, s) + " vs module", "<= 1.1", kPairs, ofx,
                    moduleFrames(o.effect, o.mode, s, depth, kDefaultRgbMax));
            if (depth == 32) continue;
            addPair(s, std::string("ofx_") + o.key + d + "_vs_copy",
                    ofxLabel(o, depth) + " / threaded copy", ofxName(o, "", depth, s) + " vs copy",
                    o.mode == kModeRgb ? "<= 3" : "<= 2.5", kPairs, ofx, copyFrames(s, depth));
        }
    }
    // The same stored pixels, a matte's alpha among them, declared premultiplied and straight; and
    // the plain frame with a mask at half mix and without.
    OfxFeed premultiplied;
    premultiplied.matted = true;
    premultiplied.inputs.premultiplied = true;
    OfxFeed straight;
    straight.matted = true;
    OfxFeed masked;
    masked.inputs.masked = true;
    masked.mix = 0.5;
    for (const OfxRow& o : kOfxRows) {
        for (int depth : kDepths) {
            if (!measured(o, depth)) continue;
            const std::string key = std::string("ofx_") + o.key + std::to_string(depth);
            addPair(s, key + "_premultiplied_vs_straight",
                    ofxLabel(o, depth) + " premultiplied / straight",
                    ofxName(o, " premultiplied", depth, s) + " vs straight", "<= 1.15", kSlowPairs,
                    ofxFrames(o.effect, o.mode, s, depth, kDefaultRgbMax, premultiplied),
                    ofxFrames(o.effect, o.mode, s, depth, kDefaultRgbMax, straight));
            addPair(s, key + "_masked_vs_unmasked",
                    ofxLabel(o, depth) + " masked, mix 0.5 / unmasked",
                    ofxName(o, " masked mix 0.5", depth, s) + " vs unmasked", "<= 1.3", kSlowPairs,
                    ofxFrames(o.effect, o.mode, s, depth, kDefaultRgbMax, masked),
                    ofxFrames(o.effect, o.mode, s, depth, kDefaultRgbMax));
        }
    }
}

// At its defaults the clamp leaves every integer channel as it is, so the rows above copy the
// colour channels; these show it limiting, at UHD.
void addLimitingRows(Size s) {
    for (int depth : {8, 16}) {
        const std::string d = std::to_string(depth);
        const FrameSetUp module = moduleFrames(&kClamp, kModeValue, s, depth, kLimitingRgbMax);
        const FrameSetUp ofx = ofxFrames(&kClamp, kModeValue, s, depth, kLimitingRgbMax);
        addFrames(benchName("clamp Value limiting", depth, s), module);
        addFrames(benchName("ofx clamp Value limiting", depth, s), ofx);
        addPair(s, "ofx_clamp_limiting" + d + "_vs_ae",
                "OFX clamp Value limiting " + d + "-bit / module",
                benchName("ofx clamp Value limiting", depth, s) + " vs module", "", kPairs, ofx,
                module);
        addPair(s, "clamp_limiting" + d + "_vs_copy",
                "clamp Value limiting " + d + "-bit / threaded copy",
                benchName("clamp Value limiting", depth, s) + " vs copy", "", kPairs, module,
                copyFrames(s, depth));
        addPair(s, "ofx_clamp_limiting" + d + "_vs_copy",
                "OFX clamp Value limiting " + d + "-bit / threaded copy",
                benchName("ofx clamp Value limiting", depth, s) + " vs copy", "", kPairs, ofx,
                copyFrames(s, depth));
    }
}

// The clamp is bound by memory, which a second thread shares; only the soft clip's scaling has a
// target.
void addThreadScaling(Size s) {
    addPair(s, "clamp32_thread_scaling", "clamp Value 32-bit: one thread / threaded",
            benchName("clamp Value one thread", 32, s) + " vs threaded", "", kSlowPairs,
            oneThreadFrames(&kClamp, s), moduleFrames(&kClamp, kModeValue, s, 32, kDefaultRgbMax));
    addPair(s, "softclip32_thread_scaling", "soft clip Value 32-bit: one thread / threaded",
            benchName("soft clip Value one thread", 32, s) + " vs threaded", ">= 1.8", kSlowPairs,
            oneThreadFrames(&kSoftClip, s),
            moduleFrames(&kSoftClip, kModeValue, s, 32, kDefaultRgbMax));
}

// Each render's own frames, for their times, processor time and page faults.
void addFrameRows(Size s) {
    for (int depth : kDepths) {
        addFrames(benchName("copy", depth, s), copyFrames(s, depth));
        for (int mode : {kModeValue, kModeRgb}) {
            addFrames(benchName(std::string("clamp ") + modeName(mode), depth, s),
                      moduleFrames(&kClamp, mode, s, depth, kDefaultRgbMax));
            addFrames(benchName(std::string("soft clip ") + modeName(mode), depth, s),
                      moduleFrames(&kSoftClip, mode, s, depth, kDefaultRgbMax));
            add(benchName(std::string("curve ") + modeName(mode), depth, s), kCurveFrames,
                curveBench, mode == kModeRgb, s, depth, false);
            add(benchName(std::string("vector curve ") + modeName(mode), depth, s), kFrames,
                curveBench, mode == kModeRgb, s, depth, true);
        }
    }
    addFrames(benchName("oiio clamp", 32, s), oiioFrames(s));
    // What hosts hand over: RGBA floats, bytes, and shorts when the output needs more than 8 bits.
    for (const OfxRow& o : kOfxRows) {
        for (int depth : kDepths) {
            if (!measured(o, depth)) continue;
            addFrames(ofxName(o, "", depth, s),
                      ofxFrames(o.effect, o.mode, s, depth, kDefaultRgbMax));
        }
    }
    addFrames(benchName("clamp Value one thread", 32, s), oneThreadFrames(&kClamp, s));
    addFrames(benchName("soft clip Luma", 32, s),
              moduleFrames(&kSoftClip, kModeLuma, s, 32, kDefaultRgbMax));
    addFrames(benchName("soft clip Value one thread", 32, s), oneThreadFrames(&kSoftClip, s));
    add(benchName("soft clip Value bands", 32, s), kFrames, bandBench, &kSoftClip, s);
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
    return [s, depth]() -> const host::World& { return benchInput(s, depth); };
}

// At UHD only: the Python rows add an interpreter's worth of set-up.
void addPythonPairs(Size s) {
    for (int depth : kPythonDepths) {
        const std::string d = std::to_string(depth);
        const FrameSetUp copy = pythonFrames("numpy.copyto(out, image)", inputOf(s, depth));
        addFrames(benchName("numpy copy", depth, s), copy);
        addPair(s, "numpy_copy" + d + "_vs_copy", "numpy copy " + d + "-bit / threaded copy",
                benchName("numpy copy", depth, s) + " vs copy", "", kPairs, copy,
                copyFrames(s, depth));
        for (const PythonRow& p : kPythonRows) {
            const FrameSetUp python = pythonFrames(p.call, inputOf(s, depth));
            const std::string what =
                std::string("Python ") + p.effect->name + " Value " + d + "-bit";
            const std::string key = "python_" + std::string(p.key) + d;
            addFrames(pythonName(p, depth, s), python);
            addPair(s, key + "_vs_ofx", what + " / OFX", pythonName(p, depth, s) + " vs ofx",
                    "<= 1.1", kPairs, python,
                    ofxFrames(p.effect, kModeValue, s, depth, kDefaultRgbMax));
            addPair(s, key + "_vs_numpy_copy", what + " / numpy copy",
                    pythonName(p, depth, s) + " vs numpy copy", "", kPairs, python, copy);
        }
    }
}

void registerAll() {
    for (Size s : kSizes) {
        addFrameRows(s);
        addModulePairs(s);
        addOfxPairs(s);
        if (s.width == 3840) {
            addLimitingRows(s);
            addPythonPairs(s);
        }
        addThreadScaling(s);
    }
}

// The table's rows at one size; the keys at UHD are the plain ones.
std::vector<Ratio> ratiosAt(const MedianCollector& m, Size s, bool uhd) {
    const std::string suffix = uhd ? "" : "_" + sizeName(s);
    std::vector<Ratio> rows;
    for (const PairedRow& p : pairedRows()) {
        if (p.width != s.width || !m.has(p.name + "/ratio")) continue;
        rows.push_back(pairedRatio(m, p.key + suffix, p.label, p.name, uhd ? p.target : ""));
    }
    // What caps the soft clip's thread scaling where the processors run at unequal speeds (see
    // bandImbalance).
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
            printTable(rows, "Ratios of frames in turn at " + sizeName(s) + " on " +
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
