/*
 * Collects the figures of benchmark runs by name, derives ratios from them and writes these out.
 * MedianCollector stores the aggregates while the benchmarks report, so ratios can be built only
 * after the runs they name. counterFigure and pairedRatio look the figures up, and printTable and
 * writeJson present the results.
 */
#include "RatioReport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace zqf {
namespace bench {

namespace {

// "<= 1.5" is met by a value at most 1.5, ">= 1.8" by one at least 1.8; no target is always met.
bool meets(double value, const std::string& target) {
    // The bound is read from the fourth character on, so anything shorter holds none.
    if (target.size() < 4) return true;
    const double bound = std::strtod(target.c_str() + 3, nullptr);
    return target[0] == '<' ? value <= bound : value >= bound;
}

}  // namespace

void MedianCollector::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // A failed run leaves no entry, so looking it up later throws.
        if (run.error_occurred) continue;
        // The adjusted time is per iteration in the run's own unit: 12 ms divided by 1000 gives
        // 0.012 s.
        const double seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        // Single repetitions and other aggregates match neither name and are only printed.
        std::map<std::string, double>* figures = run.aggregate_name == "median" ? &medians_
                                                 : run.aggregate_name == "best" ? &bests_
                                                                                : nullptr;
        if (!figures) continue;
        (*figures)[run.run_name.function_name] = seconds;
        // Counters are stored unscaled. The key holds only the function name, so benchmarks
        // differing just in their arguments would overwrite each other.
        for (const auto& counter : run.counters) {
            (*figures)[run.run_name.function_name + "/" + counter.first] = counter.second.value;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

namespace {

double lookUp(const std::map<std::string, double>& times, const std::string& name) {
    const std::map<std::string, double>::const_iterator found = times.find(name);
    if (found == times.end()) throw std::runtime_error("no time for " + name);
    return found->second;
}

}  // namespace

double MedianCollector::median(const std::string& name) const { return lookUp(medians_, name); }

double MedianCollector::best(const std::string& name) const { return lookUp(bests_, name); }

Ratio counterFigure(const MedianCollector& medians, const std::string& key,
                    const std::string& label, const std::string& counter,
                    const std::string& target) {
    Ratio r;
    r.key = key;
    r.label = label;
    r.value = medians.median(counter);
    r.best = medians.best(counter);
    r.target = target;
    r.met = meets(r.value, target);
    return r;
}

Ratio pairedRatio(const MedianCollector& medians, const std::string& key, const std::string& label,
                  const std::string& pair, const std::string& target) {
    Ratio r = counterFigure(medians, key, label, pair + "/ratio", target);
    // Replaces the best of the ratio counter with a quotient of two best times, which may come
    // from different repetitions: 30 ms over 20 ms gives 1.5. The verdict is unaffected, as it
    // rests on the median.
    r.best = medians.best(pair + "/ms") / medians.best(pair + "/reference_ms");
    return r;
}

void printTable(const std::vector<Ratio>& ratios, const std::string& heading) {
    std::printf("\n%s\n", heading.c_str());
    std::printf("%-64s %8s %8s  %-8s %s\n", "ratio", "median", "best", "target", "");
    for (const Ratio& r : ratios) {
        // met is also true without a target, so the empty target is tested first to leave the
        // column blank.
        std::printf("%-64s %8.3f %8.3f  %-8s %s\n", r.label.c_str(), r.value, r.best,
                    r.target.c_str(), r.target.empty() ? "" : (r.met ? "met" : "MISSED"));
    }
}

void writeJson(const std::vector<Ratio>& ratios, const std::string& path) {
    std::ofstream out(path.c_str());
    out << "{\n";
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        char value[32];
        std::snprintf(value, sizeof value, "%.4f", ratios[i].value);
        // Keys are written unescaped, so they must hold no quotes or backslashes. The comma goes
        // between entries only.
        out << "  \"" << ratios[i].key << "\": " << value << (i + 1 < ratios.size() ? ",\n" : "\n");
    }
    out << "}\n";
    // Stream errors persist, so this one test also catches a file that did not open.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace bench
}  // namespace zqf
