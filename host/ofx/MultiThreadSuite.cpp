// The multi-thread suite: multiThread runs the function for as many indices as asked, each on a
// thread knowing its index (new threads for every call, or the host's pool where it keeps one), and
// waits for all of them; mutexes lock recursively, as the suite's initial lock count implies.
#include "Suites.h"

#include "Registration.h"
#include "SuiteGuard.h"
#include "ThreadPool.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace zqf {
namespace ofxhost {
namespace {

// These two keep their initial values on a thread that is running no index of multiThread, and
// multiThreadIndex and multiThreadIsSpawnedThread then report 0.
thread_local unsigned threadIndex = 0;
thread_local bool spawned = false;

// Hands runIndex to the host's pool, or to one new thread per index when there is no pool or no
// host. On the path with new threads, a count of 0 starts nothing and returns kOfxStatOK.
OfxStatus multiThread(OfxThreadFunctionV1 function, unsigned int count, void* argument) {
    if (!function) {
        return kOfxStatErrValue;
    }
    TestHost* host = TestHost::current();
    if (host) {
        host->recordMultiThread(count);
    }
    // A pool thread may run the indices of a call made from its own task: it keeps that task's.
    const auto runIndex = [=](unsigned i) {
        // Say a pool thread in index 2 of one call picks up index 0 of a nested one: threadIndex
        // goes from 2 to 0 and back to 2. Without the restore, the outer function would read 0
        // from multiThreadIndex for the rest of its run.
        const unsigned outerIndex = threadIndex;
        const bool outerSpawned = spawned;
        threadIndex = i;
        spawned = true;
        if (host) {
            TestHost::Scope scope(*host);
            function(i, count, argument);
        } else {
            function(i, count, argument);
        }
        threadIndex = outerIndex;
        spawned = outerSpawned;
    };
    if (ThreadPool* pool = host ? host->multiThreadPool() : nullptr) {
        pool->run(count, runIndex);
        return kOfxStatOK;
    }
    std::vector<std::thread> threads;
    OfxStatus status = kOfxStatOK;
    try {
        for (unsigned i = 0; i < count; ++i) threads.emplace_back(runIndex, i);
    } catch (const std::system_error&) {
        // With count 4 and a failure at i = 2, indices 0 and 1 run and 2 and 3 never do; the
        // status is how the caller learns of it.
        status = kOfxStatErrMemory;
    }
    // Needed after a failure too: destroying a std::thread that is still joinable ends the
    // program.
    for (std::thread& t : threads) t.join();
    return status;
}

OfxStatus multiThreadNumCPUs(unsigned int* count) {
    if (!count) {
        return kOfxStatErrValue;
    }
    TestHost* host = TestHost::current();
    *count = host ? host->cpuCount() : 1;
    return kOfxStatOK;
}

OfxStatus multiThreadIndex(unsigned int* index) {
    if (!index) {
        return kOfxStatErrValue;
    }
    *index = threadIndex;
    return kOfxStatOK;
}

int multiThreadIsSpawnedThread() { return spawned ? 1 : 0; }

// A mutex the thread holding it may lock again, counting its locks.
class HostMutex {
public:
    void lock() {
        std::unique_lock<std::mutex> guard(mutex_);
        // The holder passes at once and goes one level deeper; another thread sleeps until count_
        // is 0. After two locks by one thread, it takes two unlocks to let others in.
        free_.wait(guard, [this] { return count_ == 0 || owner_ == std::this_thread::get_id(); });
        owner_ = std::this_thread::get_id();
        ++count_;
    }
    bool tryLock() {
        std::lock_guard<std::mutex> guard(mutex_);
        if (count_ != 0 && owner_ != std::this_thread::get_id()) {
            return false;
        }
        owner_ = std::this_thread::get_id();
        ++count_;
        return true;
    }
    // False when the calling thread does not hold it.
    bool unlock() {
        std::lock_guard<std::mutex> guard(mutex_);
        // owner_ keeps the last holder's id after the release, so count_ has to be tested as well;
        // otherwise that thread could unlock a free mutex and take count_ to -1.
        if (count_ == 0 || owner_ != std::this_thread::get_id()) {
            return false;
        }
        if (--count_ == 0) {
            // Waking one is enough: count_ is 0, so whichever waiter wakes can take the mutex.
            free_.notify_one();
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable free_;
    std::thread::id owner_;
    int count_ = 0;
    Registration<HostMutex> registration_{this};
};

HostMutex* mutexOf(OfxMutexHandle handle, const char* call) {
    HostMutex* found = Registration<HostMutex>::find(handle);
    if (!found) {
        misuse(std::string(call) + " with a handle the host did not hand out",
               kOfxStatErrBadHandle);
    }
    return found;
}

// The initial locks belong to the calling thread, so with a lockCount of 2 it must unlock twice
// before another thread gets in. A negative count is refused.
OfxStatus mutexCreate(OfxMutexHandle* handle, int lockCount) {
    return guarded("mutexCreate", [&] {
        if (!handle || lockCount < 0) {
            return kOfxStatErrValue;
        }
        HostMutex* created = new HostMutex;
        for (int i = 0; i < lockCount; ++i) created->lock();
        *handle = reinterpret_cast<OfxMutexHandle>(created);
        return kOfxStatOK;
    });
}

OfxStatus mutexDestroy(const OfxMutexHandle handle) {
    HostMutex* found = mutexOf(handle, "mutexDestroy");
    delete found;
    return found ? kOfxStatOK : kOfxStatErrBadHandle;
}

OfxStatus mutexLock(const OfxMutexHandle handle) {
    HostMutex* found = mutexOf(handle, "mutexLock");
    if (!found) {
        return kOfxStatErrBadHandle;
    }
    found->lock();
    return kOfxStatOK;
}

OfxStatus mutexUnLock(const OfxMutexHandle handle) {
    HostMutex* found = mutexOf(handle, "mutexUnLock");
    if (!found) {
        return kOfxStatErrBadHandle;
    }
    return found->unlock()
               ? kOfxStatOK
               : misuse("mutexUnLock by a thread that does not hold the mutex", kOfxStatErrValue);
}

OfxStatus mutexTryLock(const OfxMutexHandle handle) {
    HostMutex* found = mutexOf(handle, "mutexTryLock");
    if (!found) {
        return kOfxStatErrBadHandle;
    }
    // A mutex held by another thread is an ordinary answer here, not a violation.
    return found->tryLock() ? kOfxStatOK : kOfxStatFailed;
}

}  // namespace

const OfxMultiThreadSuiteV1* multiThreadSuite() {
    static const OfxMultiThreadSuiteV1 suite = {
        multiThread,  multiThreadNumCPUs, multiThreadIndex, multiThreadIsSpawnedThread,
        mutexCreate,  mutexDestroy,       mutexLock,        mutexUnLock,
        mutexTryLock,
    };
    return &suite;
}

}  // namespace ofxhost
}  // namespace zqf
