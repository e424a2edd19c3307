/*
 * Checks how rectangles are cut into row or column bands and handed to threads. The pure
 * arithmetic is compared with fixed tables and with invariants computed in the test, while the
 * threaded runs collect every band they receive under a lock and count coverage afterwards. Bounds
 * are inclusive at both ends throughout, so a band whose bottom is one less than its top is empty.
 * Results are read without a lock only after the threads are joined or the run call has returned.
 */
#include "Multithreader.h"

#include "StreamingStores.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <boost/thread/locks.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using zqf::Bounds;
using zqf::Multithreader;

// An inclusive range. It is empty when last is first - 1, as in 0 to -1.
struct Piece {
    std::int32_t first;
    std::int32_t last;
};

bool operator==(const Piece& a, const Piece& b) { return a.first == b.first && a.last == b.last; }

// Lets a failed comparison print a piece as 0-133 instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << p.first << "-" << p.last;
}

struct SplitCase {
    unsigned n;
    std::int32_t first;
    std::int32_t last;
    std::vector<Piece> pieces;
};

// Asks for each of the n pieces by its index and keeps them in index order, so neighbours in the
// result are neighbours in the span.
std::vector<Piece> split(std::int32_t first, std::int32_t last, unsigned n) {
    std::vector<Piece> pieces(n);
    for (unsigned i = 0; i < n; ++i)
        zqf::splitSpan(first, last, i, n, &pieces[i].first, &pieces[i].last);
    return pieces;
}

TEST(SplitSpan, CutsSpansIntoTheDocumentedPieces) {
    // The expected starts follow first + (last - first) * i / n, rounded down, and the final piece
    // runs to last. For 0 to 9 in 4 pieces, 9 * i / 4 gives starts 0, 2, 4 and 6, so the last
    // piece holds four values and the others two. With fewer values than pieces some come out
    // empty: 0 to 2 in 4 gives starts 0, 0, 1, 1.
    const SplitCase cases[] = {
        {4, 0, 9, {{0, 1}, {2, 3}, {4, 5}, {6, 9}}},
        {8,
         0,
         1079,
         {{0, 133},
          {134, 268},
          {269, 403},
          {404, 538},
          {539, 673},
          {674, 808},
          {809, 943},
          {944, 1079}}},
        {8, 0, 99, {{0, 11}, {12, 23}, {24, 36}, {37, 48}, {49, 60}, {61, 73}, {74, 85}, {86, 99}}},
        {4, 0, 2, {{0, -1}, {0, 0}, {1, 0}, {1, 2}}},
        {4, 0, 0, {{0, -1}, {0, -1}, {0, -1}, {0, 0}}},
        {1, 0, 1079, {{0, 1079}}},
        {12,
         0,
         1919,
         {{0, 158},
          {159, 318},
          {319, 478},
          {479, 638},
          {639, 798},
          {799, 958},
          {959, 1118},
          {1119, 1278},
          {1279, 1438},
          {1439, 1598},
          {1599, 1758},
          {1759, 1919}}},
        // An empty span gives n empty pieces.
        {4, 5, 4, {{5, 4}, {5, 4}, {5, 4}, {5, 4}}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(split(c.first, c.last, c.n), c.pieces)
            << "n=" << c.n << " span " << c.first << "-" << c.last;
    }
}

// Where the 32-bit product S * n would overflow, the pieces still tile the span exactly.
TEST(SplitSpan, HugeSpansStillTileExactly) {
    // The difference of the ends, 4000000000, does not fit in a signed 32-bit integer even before
    // it is multiplied by a piece index.
    const std::int32_t first = -2000000000;
    const std::int32_t last = 2000000000;
    const unsigned n = 7;
    const std::vector<Piece> pieces = split(first, last, n);
    EXPECT_EQ(pieces.front().first, first);
    EXPECT_EQ(pieces.back().last, last);
    // Each piece must start right after the one before it; with the two end checks this rules out
    // gaps and overlaps.
    for (unsigned i = 1; i < n; ++i) EXPECT_EQ(pieces[i].first, pieces[i - 1].last + 1);
}

// Pieces that threads take in turn: several for each thread where a band is small, never more
// rows than a band, and written with streaming stores wherever the band they replace would be.
TEST(BandPieceRows, SplitBandsWithoutLosingStreamingStores) {
    struct Case {
        std::int64_t rows;
        unsigned threads;
        std::ptrdiff_t rowBytes;
    };
    // Besides ordinary image sizes, the table has a negative and a zero row size, a zero thread
    // count, more threads than rows, and 2^30 rows of 2^20 bytes, whose total size needs 64-bit
    // arithmetic.
    const Case cases[] = {
        {2160, 15, 3840 * 4}, {2160, 15, 3840 * 8}, {2160, 15, 3840 * 16}, {2160, 15, -3840 * 16},
        {1080, 2, 1920 * 16}, {1080, 2, 1920 * 4},  {1, 15, 64},           {7, 3, 1 << 30},
        {100000, 1, 64},      {2160, 0, 3840 * 16}, {2160, 15, 0},         {1 << 30, 64, 1 << 20},
    };
    for (const Case& c : cases) {
        // Zero threads is treated as one, which also keeps the division below valid.
        const std::int64_t threads = c.threads == 0 ? 1 : c.threads;
        // Rows for each thread, rounded up: 2160 rows on 15 threads give 144, and 1 row on 15
        // threads gives 1.
        const std::int64_t band = std::max<std::int64_t>(1, (c.rows + threads - 1) / threads);
        const std::int64_t piece = zqf::bandPieceRows(c.rows, c.threads, c.rowBytes);
        // Asks whether a band of this many rows would use streaming stores. The last row is rows -
        // 1 because the bounds are inclusive.
        const auto streams = [&c](std::int64_t rows) {
            return zqf::streamsBand({0, 0, 0, static_cast<std::int32_t>(rows - 1)}, c.rowBytes);
        };
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.threads << " threads, "
                                        << c.rowBytes << " bytes a row: pieces of " << piece);
        EXPECT_GE(piece, 1);
        EXPECT_LE(piece, band);
        EXPECT_EQ(streams(piece), streams(band));
        if (!streams(band)) {
            // When the band does not stream, cutting it smaller loses nothing, so a piece is at
            // most a quarter of it, rounded up: 36 rows for a band of 144, and still 1 for a band
            // of 1.
            EXPECT_LE(piece, (band + 3) / 4);
        }
    }
}

// Threads taking pieces at once get every row once, in pieces of at most bandPieceRows rows; the
// last row of the largest coordinate ends the handing out.
TEST(RowPieces, HandEveryRowOutOnceAcrossThreads) {
    struct Case {
        Bounds rect;
        unsigned threads;
    };
    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    for (const Case& c :
         {Case{{0, 5, 9, 1004}, 4u}, Case{{-3, top - 40, 2, top}, 3u}, Case{{0, 7, 0, 7}, 15u}}) {
        // Widened before subtracting so that the count is formed in 64 bits.
        const std::int64_t rows = static_cast<std::int64_t>(c.rect.bottom) - c.rect.top + 1;
        const std::int64_t most = zqf::bandPieceRows(rows, c.threads, 64);
        zqf::RowPieces pieces(c.rect, c.threads, 64);
        std::mutex mutex;
        std::map<std::int32_t, int> counts;
        bool fits = true;
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < c.threads; ++t) {
            threads.emplace_back([&] {
                Bounds piece;
                // Called outside the lock so that the threads really compete for pieces; the mutex
                // guards only the test's own tallies.
                while (pieces.next(&piece)) {
                    std::lock_guard<std::mutex> lock(mutex);
                    fits = fits && piece.left == c.rect.left && piece.right == c.rect.right &&
                           piece.top <= piece.bottom &&
                           static_cast<std::int64_t>(piece.bottom) - piece.top < most;
                    // A 64-bit counter is needed because a piece may end at the largest 32-bit
                    // value, where a 32-bit one could not step past the end of the loop.
                    for (std::int64_t y = piece.top; y <= piece.bottom; ++y) {
                        ++counts[static_cast<std::int32_t>(y)];
                    }
                }
            });
        }
        for (std::thread& t : threads) t.join();
        EXPECT_TRUE(fits);
        EXPECT_EQ(static_cast<std::int64_t>(counts.size()), rows);
        for (const auto& row : counts) {
            EXPECT_TRUE(row.first >= c.rect.top && row.first <= c.rect.bottom) << row.first;
            EXPECT_EQ(row.second, 1) << row.first;
        }
        Bounds after;
        // Once exhausted, the object keeps refusing further requests.
        EXPECT_FALSE(pieces.next(&after));
    }
}

// Records every band a band function receives, with the thread it ran on.
struct Recorder {
    boost::mutex mutex;
    std::vector<Bounds> pieces;
    std::vector<boost::thread::id> threads;
    // Both vectors grow under one lock, so entry i of each belongs to the same call. Entries stand
    // in order of arrival, not of position.
    void record(Bounds b) {
        boost::lock_guard<boost::mutex> lock(mutex);
        pieces.push_back(b);
        threads.push_back(boost::this_thread::get_id());
    }
    // Empty bands add nothing. It takes no lock, so call it only after the run has returned, and
    // the 32-bit counter requires bands that end below the largest coordinate.
    std::map<std::int32_t, int> rowCounts() const {
        std::map<std::int32_t, int> counts;
        for (const Bounds& b : pieces)
            for (std::int32_t y = b.top; y <= b.bottom; ++y) ++counts[y];
        return counts;
    }
};

// The returned function holds a reference, so the recorder must outlive the run that uses it.
zqf::BandFunction recordInto(Recorder& r) {
    return [&r](Bounds b) { r.record(b); };
}

TEST(Multithreader, RowBandsCoverEveryRowOnceOnWorkerThreads) {
    for (std::int32_t rows : {1, 2, 3, 17, 1080}) {
        Recorder r;
        Multithreader(Bounds{3, 10, 42, 10 + rows - 1}).runRowBands(recordInto(r));
        // One call for each worker is expected even with fewer rows than workers; the surplus
        // bands are empty and rowCounts passes over them.
        EXPECT_EQ(r.pieces.size(), zqf::workerCount());
        const std::map<std::int32_t, int> counts = r.rowCounts();
        ASSERT_EQ(counts.size(), static_cast<std::size_t>(rows));
        for (const auto& row : counts) EXPECT_EQ(row.second, 1) << "row " << row.first;
        for (const Bounds& b : r.pieces) {
            EXPECT_EQ(b.left, 3);
            EXPECT_EQ(b.right, 42);
        }
        // The calling thread must not run any band itself.
        for (const boost::thread::id& id : r.threads) EXPECT_NE(id, boost::this_thread::get_id());
    }
}

TEST(Multithreader, ColumnBandsCoverEveryColumnOnce) {
    Recorder r;
    Multithreader(Bounds{0, 4, 1919, 9}).runColumnBands(recordInto(r));
    ASSERT_EQ(r.pieces.size(), zqf::workerCount());
    std::map<std::int32_t, int> counts;
    for (const Bounds& b : r.pieces) {
        EXPECT_EQ(b.top, 4);
        EXPECT_EQ(b.bottom, 9);
        for (std::int32_t x = b.left; x <= b.right; ++x) ++counts[x];
    }
    ASSERT_EQ(counts.size(), 1920u);
    for (const auto& column : counts) EXPECT_EQ(column.second, 1) << "column " << column.first;
}

TEST(Multithreader, RunRowsCallsOncePerRowWithOneFullWidthRow) {
    Recorder r;
    Multithreader(Bounds{-2, 5, 7, 104}).runRows(recordInto(r));
    ASSERT_EQ(r.pieces.size(), 100u);
    for (const Bounds& b : r.pieces) {
        EXPECT_EQ(b.top, b.bottom);
        EXPECT_EQ(b.left, -2);
        EXPECT_EQ(b.right, 7);
    }
    const std::map<std::int32_t, int> counts = r.rowCounts();
    // 100 calls of one row each that yield 100 different rows mean no row was repeated; the
    // smallest and largest keys then fix the range to 5 through 104.
    ASSERT_EQ(counts.size(), 100u);
    EXPECT_EQ(counts.begin()->first, 5);
    EXPECT_EQ(counts.rbegin()->first, 104);
    for (const boost::thread::id& id : r.threads) EXPECT_NE(id, boost::this_thread::get_id());
}

// Rows up to the largest coordinate are each handed out once and the workers stop after the last.
// A row counter that wrapped would hand out INT32_MIN next and go on for 2^32 rows; the band
// function ends the program at the first such row rather than let the test run on.
TEST(Multithreader, RunRowsStopsAfterARowOfTheLargestCoordinate) {
    const std::int32_t last = std::numeric_limits<std::int32_t>::max();
    Recorder r;
    Multithreader(Bounds{0, last - 2, 0, last}).runRows([&](Bounds b) {
        if (b.top < last - 2) std::abort();
        r.record(b);
    });
    std::vector<std::int32_t> rows;
    // Tops are collected directly because rowCounts would step its counter past the largest
    // coordinate.
    for (const Bounds& b : r.pieces) {
        EXPECT_EQ(b.top, b.bottom);
        rows.push_back(b.top);
    }
    // Workers may record rows in any order, so they are sorted before comparison.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::int32_t>{last - 2, last - 1, last}));
}

TEST(Multithreader, EmptyRectangleGivesEmptyBandsAndNoRows) {
    // Bottom 7 lies above top 8, so there are no rows although the width is 100.
    const Bounds empty = {0, 8, 99, 7};
    Recorder bands, strips, rows;
    Multithreader(empty).runRowBands(recordInto(bands));
    Multithreader(empty).runColumnBands(recordInto(strips));
    Multithreader(empty).runRows(recordInto(rows));
    EXPECT_EQ(bands.pieces.size(), zqf::workerCount());
    EXPECT_EQ(strips.pieces.size(), zqf::workerCount());
    for (const Bounds& b : bands.pieces) EXPECT_LT(b.bottom, b.top);
    // Column bands keep the rectangle's top and bottom, so they are empty by height even where
    // they have columns.
    for (const Bounds& b : strips.pieces) EXPECT_LT(b.bottom, b.top);
    EXPECT_TRUE(rows.pieces.empty());
}

// Every worker has ended when the operation returns: a band that is still sleeping would leave
// its count unwritten.
TEST(Multithreader, ReturnsOnlyWhenEveryWorkerIsDone) {
    boost::mutex mutex;
    int finished = 0;
    Multithreader(Bounds{0, 0, 0, 63}).runRowBands([&](Bounds) {
        // The sleep comes before the lock, so workers wait side by side and an early return would
        // find the count too low.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        boost::lock_guard<boost::mutex> lock(mutex);
        ++finished;
    });
    EXPECT_EQ(finished, static_cast<int>(zqf::workerCount()));
}

}  // namespace
