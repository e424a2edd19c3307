#include "Multithreader.h"

#include "StreamingStores.h"

#include <boost/bind/bind.hpp>
#include <boost/thread/locks.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <list>

namespace zqf {

namespace {

using WorkerList = std::list<boost::thread*>;

// Joins and destroys every worker in creation order. Runs on the normal path and, when a later
// worker could not be started, before the error leaves the operation: the workers' band
// functions point into frames the caller hands back to the host as soon as we return.
void joinAll(WorkerList& workers) {
    for (WorkerList::iterator it = workers.begin(); it != workers.end(); ++it) {
        if (*it) {
            (*it)->join();
            delete *it;
            *it = nullptr;
        }
    }
    workers.clear();
}

// Starts n workers, worker i running makeWork(i), then joins them all.
template <class MakeWork>
void runWorkers(unsigned n, MakeWork makeWork) {
    WorkerList workers;
    try {
        for (unsigned i = 0; i < n; ++i) {
            // The list entry exists before the thread, so a thread that starts is never lost
            // to a failing list allocation.
            workers.push_back(nullptr);
            workers.back() = new boost::thread(makeWork(i));
        }
    } catch (...) {
        joinAll(workers);
        throw;
    }
    joinAll(workers);
}

}  // namespace

unsigned workerCount() {
    const unsigned n = boost::thread::hardware_concurrency();
    return n == 0 ? 1 : n;
}

// 64-bit intermediates: S * n cannot overflow, and wherever the 32-bit form does not overflow the
// pieces are the same.
void splitSpan(std::int32_t first, std::int32_t last, unsigned i, unsigned n,
               std::int32_t* pieceFirst, std::int32_t* pieceLast) {
    const std::int64_t span = static_cast<std::int64_t>(last) - first;
    const std::int64_t count = n;
    std::int64_t end = first + (span * (static_cast<std::int64_t>(i) + 1)) / count - 1;
    if (i + 1 == n) end += 1;
    *pieceFirst = static_cast<std::int32_t>(first + (span * static_cast<std::int64_t>(i)) / count);
    *pieceLast = static_cast<std::int32_t>(end);
}

std::int64_t bandPieceRows(std::int64_t rows, unsigned threads, std::ptrdiff_t rowBytes) {
    const std::int64_t n = threads == 0 ? 1 : threads;
    const std::int64_t band = std::max<std::int64_t>(1, (rows + n - 1) / n);
    const std::int64_t quarter = (band + 3) / 4;
    const std::int64_t bytes =
        rowBytes < 0 ? -static_cast<std::int64_t>(rowBytes) : static_cast<std::int64_t>(rowBytes);
    if (bytes == 0) return quarter;
    const std::int64_t streaming = (kStreamingBandBytes + bytes - 1) / bytes;
    return band >= streaming ? std::max(quarter, streaming) : quarter;
}

RowPieces::RowPieces(Bounds rect, unsigned threads, std::ptrdiff_t rowBytes)
    : rect_(rect),
      pieceRows_(
          bandPieceRows(static_cast<std::int64_t>(rect.bottom) - rect.top + 1, threads, rowBytes)),
      nextRow_(rect.top) {}

bool RowPieces::next(Bounds* piece) {
    const std::int64_t top = nextRow_.fetch_add(pieceRows_);
    if (top > rect_.bottom) return false;
    *piece = rect_;
    piece->top = static_cast<std::int32_t>(top);
    piece->bottom =
        static_cast<std::int32_t>(std::min<std::int64_t>(top + pieceRows_ - 1, rect_.bottom));
    return true;
}

Multithreader::Multithreader(Bounds whole) : bounds(whole), nextRow(whole.top) {}

Multithreader::~Multithreader() {}

void Multithreader::rowWorker(BandFunction f) {
    boost::unique_lock<boost::mutex> lock(rowMutex);
    while (nextRow <= bounds.bottom) {
        const std::int32_t row = static_cast<std::int32_t>(nextRow);
        nextRow = nextRow + 1;
        lock.unlock();
        const Bounds piece = {bounds.left, row, bounds.right, row};
        f(piece);
        lock.lock();
    }
}

namespace {

// Piece i of n along one axis of the rectangle (rows: top and bottom; strips: left and right),
// bound with its own copy of the band function for the thread that runs it.
struct AxisPieces {
    Bounds bounds;
    unsigned n;
    const BandFunction& f;
    std::int32_t Bounds::*first;
    std::int32_t Bounds::*last;
    auto operator()(unsigned i) const {
        Bounds piece = bounds;
        splitSpan(bounds.*first, bounds.*last, i, n, &(piece.*first), &(piece.*last));
        return boost::bind(f, piece);
    }
};

}  // namespace

void Multithreader::runRowBands(BandFunction f) {
    const unsigned n = workerCount();
    const AxisPieces bands = {bounds, n, f, &Bounds::top, &Bounds::bottom};
    runWorkers(n, bands);
}

void Multithreader::runColumnBands(BandFunction f) {
    const unsigned n = workerCount();
    const AxisPieces strips = {bounds, n, f, &Bounds::left, &Bounds::right};
    runWorkers(n, strips);
}

namespace {

struct RowWorkerStart {
    Multithreader* self;
    const BandFunction& f;
    // Bound through the member pointer, so the call goes through the virtual table.
    auto operator()(unsigned) const { return boost::bind(&Multithreader::rowWorker, self, f); }
};

}  // namespace

void Multithreader::runRows(BandFunction f) {
    const unsigned n = workerCount();
    nextRow = bounds.top;
    const RowWorkerStart start = {this, f};
    runWorkers(n, start);
}

}  // namespace zqf
