// Threads kept for the life of the module: every render call spreads its bands over them instead
// of starting threads of its own, and any number of calls may run at once, sharing the threads.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zqf {
namespace python {

class BandPool {
public:
    BandPool() = default;
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // Runs band(0) .. band(count - 1) and returns when all have run. The calling thread renders
    // bands too, so a call finishes even while every pool thread serves other calls, and one band
    // runs on the caller alone. band must not throw.
    void run(unsigned count, const std::function<void(unsigned)>& band);

private:
    struct Batch {
        const std::function<void(unsigned)>* band;
        unsigned count;
        std::atomic<unsigned> next{0};
        unsigned helpers = 0;  // pool threads inside the batch, under mutex_
    };

    static void claimBands(Batch& batch);
    void ensureThreads(std::size_t wanted);
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable helpersDone_;
    std::deque<Batch*> offers_;  // one entry per pool thread a batch asks for
    std::vector<std::thread> threads_;
};

// The process's pool. It is never destroyed: a render may still run on a daemon thread while the
// interpreter exits. A child made by fork gets a pool of its own, its parent's threads not having
// followed it.
BandPool& bandPool();

}  // namespace python
}  // namespace zqf
