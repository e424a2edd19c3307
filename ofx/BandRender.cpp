#include "BandRender.h"

#include "HostSuites.h"
#include "Multithreader.h"

#include <algorithm>
#include <atomic>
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
    std::int64_t pieceRows;
    std::atomic<std::int64_t> nextRow;
};

void renderBand(const BandJob& job, Bounds band) {
    if (band.bottom < band.top) return;
    renderComposited(*job.core, band, *job.input, *job.output, job.values, *job.composite);
}

// One host thread's share: pieces of rows taken in turn until none is left, so that a thread the
// system holds back, or rows that cost more (a mask's edge, a matte's), leave the others to take
// more pieces instead of waiting for it.
void hostThreadBand(unsigned int, unsigned int, void* arg) {
    BandJob& job = *static_cast<BandJob*>(arg);
    for (;;) {
        const std::int64_t top = job.nextRow.fetch_add(job.pieceRows);
        if (top > job.rect.bottom) return;
        Bounds piece = job.rect;
        piece.top = static_cast<std::int32_t>(top);
        piece.bottom = static_cast<std::int32_t>(
            std::min<std::int64_t>(top + job.pieceRows - 1, job.rect.bottom));
        renderBand(job, piece);
    }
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
    job.pieceRows = bandPieceRows(rows, threads, job.output->rowBytes);
    job.nextRow = job.rect.top;
    return suite->multiThread(hostThreadBand, threads, &job) == kOfxStatOK;
}

}  // namespace

void renderInBands(const EffectCore& core, Bounds rect, const ImageView& input,
                   const ImageView& output, const double* values, const Composite& composite) {
    BandJob job = {&core, rect, &input, &output, values, &composite, 1, {rect.top}};
    if (renderOnHostThreads(job)) return;
    Multithreader threads(rect);
    threads.runRowBands([&job](Bounds band) { renderBand(job, band); });
}

}  // namespace ofx
}  // namespace zqf
