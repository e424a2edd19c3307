// Threads kept for the life of a host, as applications keep theirs: the multi-thread suite hands
// each call's indices to them instead of starting threads for every call. Any number of callers may
// run batches at once; the batches share the threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zqf {
namespace ofxhost {

class ThreadPool {
public:
    // threads at least 1.
    explicit ThreadPool(unsigned threads);
    // Waits for the batches running, then stops the threads.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    unsigned size() const { return static_cast<unsigned>(threads_.size()); }
    // Runs task(0) .. task(count - 1) on the pool's threads and returns when all have run. A task
    // must not throw. Called from one of the pool's own threads it runs the tasks there, in order,
    // since waiting for threads that may all be waiting themselves would never end.
    void run(unsigned count, const std::function<void(unsigned)>& task);
    // Whether the calling thread is one of a pool's.
    static bool onPoolThread();

private:
    struct Batch;
    struct Job {
        Batch* batch;
        unsigned index;
    };
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace ofxhost
}  // namespace zqf
