/*
 * Takes the process's processor time and page faults at construction and, in report, divides their
 * growth since then by the iterations run.
 */
#include "FrameCosts.h"

#include <sys/resource.h>

namespace zqf {
namespace bench {

namespace {

struct Usage {
    double cpuSeconds;
    long faults;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; }

Usage usageNow() {
    rusage u = {};
    // Counts all threads of the process, so a threaded frame's cpu_ms can exceed its elapsed time.
    getrusage(RUSAGE_SELF, &u);
    return {seconds(u.ru_utime) + seconds(u.ru_stime), u.ru_minflt + u.ru_majflt};
}

}  // namespace

FrameCosts::FrameCosts() {
    const Usage u = usageNow();
    cpuSeconds_ = u.cpuSeconds;
    faults_ = u.faults;
}

void FrameCosts::report(benchmark::State& state) const {
    const Usage u = usageNow();
    const double frames = static_cast<double>(state.iterations());
    if (frames == 0) return;
    // 0.2 s over 4 frames gives 50 ms.
    state.counters["cpu_ms"] = (u.cpuSeconds - cpuSeconds_) * 1e3 / frames;
    state.counters["faults"] = static_cast<double>(u.faults - faults_) / frames;
}

}  // namespace bench
}  // namespace zqf
