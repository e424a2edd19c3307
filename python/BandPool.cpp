#include "BandPool.h"

#include <algorithm>
#include <system_error>

#include <unistd.h>

namespace zqf {
namespace python {

void BandPool::claimBands(Batch& batch) {
    for (;;) {
        const unsigned i = batch.next.fetch_add(1);
        if (i >= batch.count) return;
        (*batch.band)(i);
    }
}

// A thread that cannot be started leaves the pool smaller; the calling thread takes the bands
// nobody else does.
void BandPool::ensureThreads(std::size_t wanted) {
    while (threads_.size() < wanted) {
        try {
            threads_.emplace_back(&BandPool::work, this);
        } catch (const std::system_error&) {
            return;
        }
    }
}

void BandPool::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !offers_.empty(); });
        Batch* batch = offers_.front();
        offers_.pop_front();
        ++batch->helpers;
        lock.unlock();
        claimBands(*batch);
        lock.lock();
        if (--batch->helpers == 0) helpersDone_.notify_all();
    }
}

void BandPool::run(unsigned count, const std::function<void(unsigned)>& band) {
    Batch batch;
    batch.band = &band;
    batch.count = count;
    if (count > 1) {
        std::lock_guard<std::mutex> lock(mutex_);
        ensureThreads(count - 1);
        for (unsigned i = 1; i < count; ++i) offers_.push_back(&batch);
    }
    if (count > 1) wake_.notify_all();
    claimBands(batch);
    if (count <= 1) return;
    // Every band is claimed: the offers no thread took are withdrawn, and the batch, which lives
    // on this stack, outlasts the threads still rendering its bands.
    std::unique_lock<std::mutex> lock(mutex_);
    offers_.erase(std::remove(offers_.begin(), offers_.end(), &batch), offers_.end());
    helpersDone_.wait(lock, [&batch] { return batch.helpers == 0; });
}

BandPool& bandPool() {
    static std::mutex mutex;
    static BandPool* pool = nullptr;
    static pid_t owner = 0;
    std::lock_guard<std::mutex> lock(mutex);
    if (!pool || owner != getpid()) {
        pool = new BandPool;
        owner = getpid();
    }
    return *pool;
}

}  // namespace python
}  // namespace zqf
