#include "BandRender.h"

#include "HostSuites.h"
#include "Multithreader.h"

#include <algorithm>
#include <cstdint>

namespace zqf {
namespace ofx {

namespace {

struct BandJob {
    const EffectCore* core;
    Bounds rect;
    const ImageView* input;
    const ImageView* output;
    const double* values;
    const Composite* composite;
};

void renderBand(const BandJob& job, Bounds band) {
    if (band.bottom < band.top) return;
    renderComposited(*job.core, band, *job.input, *job.output, job.values, *job.composite);
}

// One host thread's band: the rows Multithreader would give band index of count.
void hostThreadBand(unsigned int index, unsigned int count, void* arg) {
    const BandJob& job = *static_cast<const BandJob*>(arg);
    Bounds band = job.rect;
    splitSpan(job.rect.top, job.rect.bottom, index, count, &band.top, &band.bottom);
    renderBand(job, band);
}

// Renders on the host's threads; false when the host has no multi-thread suite or could not run
// the threads. Each output pixel depends on its input pixel alone, so bands the host may have
// rendered before failing are simply rendered again.
bool renderOnHostThreads(BandJob& job) {
    const OfxMultiThreadSuiteV1* suite = hostSuites().multiThread;
    if (!suite) return false;
    unsigned int cpus = 0;
    if (suite->multiThreadNumCPUs(&cpus) != kOfxStatOK || cpus == 0) return false;
    const std::int64_t rows = static_cast<std::int64_t>(job.rect.bottom) - job.rect.top + 1;
    const unsigned int threads = static_cast<unsigned int>(std::min<std::int64_t>(cpus, rows));
    return suite->multiThread(hostThreadBand, threads, &job) == kOfxStatOK;
}

}  // namespace

void renderInBands(const EffectCore& core, Bounds rect, const ImageView& input,
                   const ImageView& output, const double* values, const Composite& composite) {
    BandJob job = {&core, rect, &input, &output, values, &composite};
    if (renderOnHostThreads(job)) return;
    Multithreader threads(rect);
    threads.runRowBands([&job](Bounds band) { renderBand(job, band); });
}

}  // namespace ofx
}  // namespace zqf
