// The figures of one run: the median and best time of every benchmark, the ratios between them,
// printed as one table and written as JSON.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace zqf {
namespace bench {

// The console output as usual, and each benchmark's median and best real time kept by name; its
// counters' medians and bests under "name/counter".
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    bool has(const std::string& name) const {
        return medians_.count(name) != 0 && bests_.count(name) != 0;
    }
    // Times in seconds; throw when the benchmark did not run.
    double median(const std::string& name) const;
    double best(const std::string& name) const;

private:
    std::map<std::string, double> medians_;
    std::map<std::string, double> bests_;
};

struct Ratio {
    std::string key;     // the name in the JSON file
    std::string label;   // what the table shows
    double value;        // a median over repetitions: the figure the targets judge
    double best;         // of the best frames, the least disturbed by other load
    std::string target;  // "<= 1.5", ">= 1.8" or empty
    bool met;
};

// A counter's median and best as they are, for a figure that is a ratio already.
Ratio counterFigure(const MedianCollector& medians, const std::string& key,
                    const std::string& label, const std::string& counter,
                    const std::string& target = "");

// A row of frames rendered in turn (pairedBench): the median over repetitions of its "ratio";
// as the best, its render's best time per frame over its reference's.
Ratio pairedRatio(const MedianCollector& medians, const std::string& key, const std::string& label,
                  const std::string& pair, const std::string& target);

void printTable(const std::vector<Ratio>& ratios, const std::string& heading);
// Every ratio under its key, one object.
void writeJson(const std::vector<Ratio>& ratios, const std::string& path);

}  // namespace bench
}  // namespace zqf
