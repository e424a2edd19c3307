// What a benchmark's frames cost besides their time, measured by the process around its timed
// loop: processor time of all threads and page faults, per frame. Neither depends much on other
// load on the machine, which stretches the time and leaves these as they are.
#pragma once

#include <benchmark/benchmark.h>

namespace zqf {
namespace bench {

class FrameCosts {
public:
    FrameCosts();
    // Sets the counters "cpu_ms" (user and system time of the whole process per frame, in
    // milliseconds) and "faults" (minor and major page faults per frame).
    void report(benchmark::State& state) const;

private:
    double cpuSeconds_;
    long faults_;
};

}  // namespace bench
}  // namespace zqf
