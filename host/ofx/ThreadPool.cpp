/*
 * Callers queue one job per index, and the pool's threads take jobs from the front, so batches of
 * several callers share one queue. A single mutex guards the queue, the stop flag and the batches'
 * counts of unfinished tasks, and is released while a task runs.
 */
#include "ThreadPool.h"

#include <algorithm>

namespace zqf {
namespace ofxhost {

namespace {

thread_local bool poolThread = false;

}  // namespace

// Lives on the stack of its run() call, which waits for remaining to reach 0, so the queued
// pointers stay valid.
struct ThreadPool::Batch {
    const std::function<void(unsigned)>* task;
    unsigned remaining;
};

ThreadPool::ThreadPool(unsigned threads) {
    threads = std::max(1u, threads);
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

bool ThreadPool::onPoolThread() { return poolThread; }

void ThreadPool::run(unsigned count, const std::function<void(unsigned)>& task) {
    if (count == 0) return;
    if (poolThread) {
        for (unsigned i = 0; i < count; ++i) task(i);
        return;
    }
    Batch batch{&task, count};
    std::unique_lock<std::mutex> lock(mutex_);
    for (unsigned i = 0; i < count; ++i) jobs_.push_back({&batch, i});
    wake_.notify_all();
    done_.wait(lock, [&batch] { return batch.remaining == 0; });
}

void ThreadPool::work() {
    poolThread = true;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Empty here means stopping: jobs still queued are run before a thread leaves.
        if (jobs_.empty()) return;
        const Job job = jobs_.front();
        jobs_.pop_front();
        lock.unlock();
        (*job.batch->task)(job.index);
        lock.lock();
        // Callers of different batches wait on done_, so waking just one could wake the wrong one.
        if (--job.batch->remaining == 0) done_.notify_all();
    }
}

}  // namespace ofxhost
}  // namespace zqf
