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
    if (target.size() < 4) return true;
    const double bound = std::strtod(target.c_str() + 3, nullptr);
    return target[0] == '<' ? value <= bound : value >= bound;
}

}  // namespace

void MedianCollector::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.aggregate_name == "median" && !run.error_occurred) {
            medians_[run.run_name.function_name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

double MedianCollector::median(const std::string& name) const {
    const std::map<std::string, double>::const_iterator found = medians_.find(name);
    if (found == medians_.end()) throw std::runtime_error("no median for " + name);
    return found->second;
}

Ratio timeRatio(const MedianCollector& medians, const std::string& key, const std::string& label,
                const std::string& numerator, const std::string& denominator,
                const std::string& target) {
    Ratio r;
    r.key = key;
    r.label = label;
    r.value = medians.median(numerator) / medians.median(denominator);
    r.target = target;
    r.met = meets(r.value, target);
    return r;
}

void printTable(const std::vector<Ratio>& ratios, const std::string& heading) {
    std::printf("\n%s\n", heading.c_str());
    std::printf("%-58s %9s  %-8s %s\n", "ratio", "median", "target", "");
    for (const Ratio& r : ratios) {
        std::printf("%-58s %9.3f  %-8s %s\n", r.label.c_str(), r.value, r.target.c_str(),
                    r.target.empty() ? "" : (r.met ? "met" : "MISSED"));
    }
}

void writeJson(const std::vector<Ratio>& ratios, const std::string& path) {
    std::ofstream out(path.c_str());
    out << "{\n";
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        char value[32];
        std::snprintf(value, sizeof value, "%.4f", ratios[i].value);
        out << "  \"" << ratios[i].key << "\": " << value << (i + 1 < ratios.size() ? ",\n" : "\n");
    }
    out << "}\n";
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace bench
}  // namespace zqf
