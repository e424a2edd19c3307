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
    RowPieces* pieces;  // where the host's threads take the rows
};

void renderBand(const BandJob& job, Bounds band) {
    if (band.bottom < band.top) return;
    renderComposited(*job.core, band, *job.input, *job.output, job.values, *job.composite);
}

// One host thread's share: pieces of rows taken in turn until none is left, so that a thread the
// system holds back, or rows that cost more (a mask's edge, a matte's), leave the others to take
// more pieces instead of waiting for it.
void hostThreadBand(unsigned int, unsigned int, void* arg) {
    const BandJob& job = *static_cast<const BandJob*>(arg);
    Bounds piece;
    while (job.pieces->next(&piece)) renderBand(job, piece);
}

// Renders on the host's threads; false when the host has no multi-thread suite or could not run
// the threads. Each output pixel depends on its input pixel alone, so rows the host may have
// rendered before failing are simply rendered again.
bool renderOnHostThreads(BandJob& job) {
    const OfxMultiThreadSuiteV1* suite = hostSuites().multiThread;
    if (!suite) return false;
    unsigned int cpus = 0;
    if (suite->multiThreadNumCPUs(&cpus) != kOfxStatOK || cpus == 0) return false;
    const std::int64_t rows = static_cast<std::int64_t>(job.rect.bottom) - job.rect.top + 1;
    const unsigned int threads = static_cast<unsigned int>(std::min<std::int64_t>(cpus, rows));
    RowPieces pieces(job.rect, threads, job.output->rowBytes);
    job.pieces = &pieces;
    return suite->multiThread(hostThreadBand, threads, &job) == kOfxStatOK;
}

}  // namespace

void renderInBands(const EffectCore& core, Bounds rect, const ImageView& input,
                   const ImageView& output, const double* values, const Composite& composite) {
    BandJob job = {&core, rect, &input, &output, values, &composite, nullptr};
    if (renderOnHostThreads(job)) return;
    Multithreader threads(rect);
    threads.runRowBands([&job](Bounds band) { renderBand(job, band); });
}

}  // namespace ofx
}  // namespace zqf
