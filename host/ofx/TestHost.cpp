/*
 * Keeps the state of a test host: the descriptor handed to the plug-in, a log of what the plug-in
 * did, and the images it holds. Suite functions get no host argument, so they find theirs through
 * current(), which prefers the calling thread's Scope and otherwise takes the newest live host.
 * One mutex per host guards its log and images, and a separate one guards the list of hosts.
 */
#include "TestHost.h"

#include "PropertySchemas.h"
#include "Suites.h"
#include "ThreadPool.h"

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace zqf {
namespace ofxhost {
namespace {

// Per thread, so a thread started inside a Scope does not inherit it.
thread_local TestHost* scoped = nullptr;

// Every live host, the last made at the back.
struct Hosts {
    std::mutex mutex;
    std::vector<TestHost*> alive;
};

Hosts& hosts() {
    static Hosts instance;
    return instance;
}

const void* fetchSuite(OfxPropertySetHandle host, const char* name, int version) {
    TestHost* served = TestHost::fromDescriptor(host);
    if (!served) {
        if (TestHost* other = TestHost::current()) {
            other->violation("fetchSuite with a handle that is no host's descriptor");
        }
        return nullptr;
    }
    const std::string suite = name ? name : "";
    // A suite the test declares missing looks to the plug-in just like one not served, and the
    // request is logged as unanswered.
    const void* table =
        served->faults.missingSuites.count(suite) ? nullptr : suiteTable(suite, version);
    served->recordSuiteRequest({suite, version, table != nullptr});
    return table;
}

}  // namespace

// ofxHost_ takes its handle from properties_, so properties_ has to be declared before it in the
// class. hardware_concurrency() may return 0, hence the minimum of 1.
TestHost::TestHost()
    : properties_("host descriptor"),
      ofxHost_{properties_.handle(), &fetchSuite},
      cpuCount_(std::max(1u, std::thread::hardware_concurrency())),
      questionReply_(kOfxStatReplyYes) {
    defineHostDescriptor(properties_);
    // Listed last, so other threads can find the host only once its descriptor is defined.
    std::lock_guard<std::mutex> lock(hosts().mutex);
    hosts().alive.push_back(this);
}

TestHost::~TestHost() {
    // The pool goes while the host is still listed, so lookups can find the host until the pool is
    // gone.
    pool_.reset();
    std::lock_guard<std::mutex> lock(hosts().mutex);
    auto& alive = hosts().alive;
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
}

void TestHost::setMultiThreadPool(unsigned threads) {
    // Zero threads leaves the host without a pool.
    pool_.reset(threads ? new ThreadPool(threads) : nullptr);
}

Log TestHost::log() const {
    // The copy is made under the lock, so the caller gets a snapshot that later records do not
    // change.
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

void TestHost::clearLog() {
    std::lock_guard<std::mutex> lock(mutex_);
    log_ = Log();
}

void TestHost::recordAction(ActionRecord record) {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.actions.push_back(std::move(record));
}

void TestHost::recordMessage(MessageRecord record) {
    // Printed before the record is moved into the log, which would empty its strings.
    if (echoMessages_) {
        std::fprintf(stderr, "%s: %s\n", record.type.c_str(), record.text.c_str());
    }
    std::lock_guard<std::mutex> lock(mutex_);
    log_.messages.push_back(std::move(record));
}

void TestHost::recordSuiteRequest(SuiteRequest request) {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.suiteRequests.push_back(std::move(request));
}

void TestHost::recordUnknownProperty(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.unknownProperties.push_back(what);
}

void TestHost::recordImageRequest(ImageRequest request) {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.imageRequests.push_back(std::move(request));
}

void TestHost::recordMultiThread(unsigned threads) {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.multiThreadCalls.push_back(threads);
}

void TestHost::recordProgress(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.progress.push_back(what);
}

void TestHost::violation(const std::string& what) {
    // The mutex is not recursive, so this must not be called by code that already holds it.
    std::lock_guard<std::mutex> lock(mutex_);
    log_.violations.push_back(what);
}

OfxPropertySetHandle TestHost::keepImage(std::unique_ptr<PropertySet> image,
                                         const Instance* owner) {
    const OfxPropertySetHandle handle = image->handle();
    std::lock_guard<std::mutex> lock(mutex_);
    // Taken before the move: inside the emplace call the order of evaluation would not be certain.
    const PropertySet* key = image.get();
    images_.emplace(key, HeldImage{std::move(image), owner});
    return handle;
}

OfxStatus TestHost::releaseImage(OfxPropertySetHandle image) {
    // Declared before the lock, so it is destroyed after the unlock and the set's destructor runs
    // without the mutex held.
    std::unique_ptr<PropertySet> released;
    std::lock_guard<std::mutex> lock(mutex_);
    // The handle serves only as a key and is not followed; a second release finds nothing and
    // answers kOfxStatErrBadHandle.
    const auto found = images_.find(reinterpret_cast<const PropertySet*>(image));
    if (found == images_.end()) {
        return kOfxStatErrBadHandle;
    }
    released = std::move(found->second.properties);
    images_.erase(found);
    return kOfxStatOK;
}

std::size_t TestHost::dropImages(const Instance* owner) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t dropped = 0;
    for (auto i = images_.begin(); i != images_.end();) {
        if (i->second.owner == owner) {
            // erase() returns the next element, so only the other branch advances.
            i = images_.erase(i);
            ++dropped;
        } else {
            ++i;
        }
    }
    return dropped;
}

TestHost* TestHost::fromDescriptor(OfxPropertySetHandle handle) {
    std::lock_guard<std::mutex> lock(hosts().mutex);
    for (TestHost* host : hosts().alive) {
        if (host->properties_.handle() == handle) {
            return host;
        }
    }
    return nullptr;
}

TestHost* TestHost::current() {
    if (scoped) {
        return scoped;
    }
    std::lock_guard<std::mutex> lock(hosts().mutex);
    return hosts().alive.empty() ? nullptr : hosts().alive.back();
}

// Scopes nest by remembering the previous host, so they have to end in reverse order on the thread
// that made them.
TestHost::Scope::Scope(TestHost& host) : previous_(scoped) { scoped = &host; }

TestHost::Scope::~Scope() { scoped = previous_; }

}  // namespace ofxhost
}  // namespace zqf
