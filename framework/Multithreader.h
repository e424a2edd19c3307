// Spreads one render call's per-pixel work over worker threads started for that call alone.
#pragma once

#include "Bounds.h"

#include <atomic>
#include <boost/function.hpp>
#include <boost/thread/mutex.hpp>
#include <cstddef>
#include <cstdint>

namespace zqf {

using BandFunction = boost::function<void(Bounds)>;

// The virtual table holds the four operations and no destructor; the class is final, so no object
// of a derived class can be destroyed through it.
class Multithreader final {
public:
    explicit Multithreader(Bounds whole);
    ~Multithreader();

    // Claims rows from nextRow until none is left; the loop each worker of runRows runs.
    virtual void rowWorker(BandFunction f);
    // Horizontal bands, one thread per logical processor: what both effects call.
    virtual void runRowBands(BandFunction f);
    // Rows handed out one at a time from nextRow, one worker per logical processor.
    virtual void runRows(BandFunction f);
    // Vertical strips, one thread per logical processor.
    virtual void runColumnBands(BandFunction f);

    Multithreader(const Multithreader&) = delete;
    Multithreader& operator=(const Multithreader&) = delete;

private:
    Bounds bounds;
    boost::mutex rowMutex;
    // 64-bit, so that it can step past a last row of INT32_MAX and the workers stop there.
    std::int64_t nextRow;
};

// Piece i of n when the span first..last is cut as the bands and strips are: consecutive pieces
// touch, and the last one ends exactly at last. Exposed for the tests of the split.
void splitSpan(std::int32_t first, std::int32_t last, unsigned i, unsigned n,
               std::int32_t* pieceFirst, std::int32_t* pieceLast);

// Rows of each piece when threads take pieces of a rectangle of rows in turn, rather than a band
// each: a quarter of a band, so that threads the system holds back or rows that cost more leave
// the others to take more pieces; but no piece too small for streaming stores where the band is
// large enough for them (streamsBand), since a piece is written as a band of its own. At least 1.
std::int64_t bandPieceRows(std::int64_t rows, unsigned threads, std::ptrdiff_t rowBytes);

// The rows of a rectangle handed out in pieces of bandPieceRows rows to whichever thread asks next,
// until none is left: threads that take pieces in turn instead of a band each. Any number of
// threads may ask at once.
class RowPieces {
public:
    RowPieces(Bounds rect, unsigned threads, std::ptrdiff_t rowBytes);
    RowPieces(const RowPieces&) = delete;
    RowPieces& operator=(const RowPieces&) = delete;

    // The next piece into *piece; false once every row has been handed out.
    bool next(Bounds* piece);

private:
    const Bounds rect_;
    const std::int64_t pieceRows_;
    // 64-bit, so that it can step past a last row of INT32_MAX.
    std::atomic<std::int64_t> nextRow_;
};

// The worker count: the logical processors the system reports, at least one.
unsigned workerCount();

}  // namespace zqf
