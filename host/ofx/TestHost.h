// The host itself: its descriptor, the suites it serves through fetchSuite, the faults it is told
// to inject, and the log of what plug-ins asked of it. One TestHost serves any number of
// binaries, plug-ins and instances; several may live at once.
#pragma once

#include "HostLog.h"
#include "MemoryPool.h"
#include "PropertySet.h"

#include <ofxCore.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace zqf {
namespace ofxhost {

class Instance;
class ThreadPool;

class TestHost {
public:
    TestHost();
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // Set before the action they should affect.
    Faults faults;

    // The host descriptor (see defineHostDescriptor); a test may change or erase its properties
    // before loading a binary, to act as another host.
    PropertySet& properties() { return properties_; }
    // What setHost and OfxSetHost receive.
    const OfxHost* ofxHost() const { return &ofxHost_; }

    // A copy of the log so far; clearLog starts it afresh.
    Log log() const;
    void clearLog();

    // The CPU count multiThreadNumCPUs reports (at least 1); the machine's by default.
    void setCpuCount(unsigned count) { cpuCount_ = count ? count : 1; }
    unsigned cpuCount() const { return cpuCount_; }
    // Runs multiThread's indices on a pool of that many threads kept for the host's life, as
    // applications do; 0 (the default) starts a thread per index on every call. Set while no
    // plug-in renders.
    void setMultiThreadPool(unsigned threads);
    ThreadPool* multiThreadPool() const { return pool_.get(); }
    // Whether the image effect suite's abort asks the plug-in to stop (and progressUpdate
    // answers kOfxStatReplyNo).
    void requestAbort(bool abort) { abort_ = abort; }
    bool abortRequested() const { return abort_; }
    // What the message suite answers a question with; kOfxStatReplyYes by default.
    void setQuestionReply(OfxStatus reply) { questionReply_ = reply; }
    OfxStatus questionReply() const { return questionReply_; }
    // Messages also printed on standard error, as a command-line host shows them.
    void setEchoMessages(bool echo) { echoMessages_ = echo; }

    MemoryPool& memory() { return memory_; }

    // Recording, for the suites and the actions.
    void recordAction(ActionRecord record);
    void recordMessage(MessageRecord record);
    void recordSuiteRequest(SuiteRequest request);
    void recordUnknownProperty(const std::string& what);
    void recordImageRequest(ImageRequest request);
    void recordMultiThread(unsigned threads);
    void recordProgress(const std::string& what);
    void violation(const std::string& what);

    // Images handed out by clipGetImage, until clipReleaseImage: the host keeps their property
    // sets. releaseImage answers kOfxStatErrBadHandle for a handle it does not hold.
    OfxPropertySetHandle keepImage(std::unique_ptr<PropertySet> image, const Instance* owner);
    OfxStatus releaseImage(OfxPropertySetHandle image);
    // Lets go of the instance's images still held, returning how many there were.
    std::size_t dropImages(const Instance* owner);

    // The host whose descriptor handle this is, or null.
    static TestHost* fromDescriptor(OfxPropertySetHandle handle);
    // The host serving the calling thread: the one whose action runs on it (made so by a Scope),
    // or else the one made last and still alive, for threads a plug-in starts itself. Null when
    // there is none.
    static TestHost* current();

    class Scope {
    public:
        explicit Scope(TestHost& host);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TestHost* previous_;
    };

private:
    PropertySet properties_;
    OfxHost ofxHost_;
    std::atomic<unsigned> cpuCount_;
    std::atomic<bool> abort_{false};
    std::atomic<OfxStatus> questionReply_;
    std::atomic<bool> echoMessages_{false};
    MemoryPool memory_;
    mutable std::mutex mutex_;
    Log log_;
    struct HeldImage {
        std::unique_ptr<PropertySet> properties;
        const Instance* owner;
    };
    std::map<const PropertySet*, HeldImage> images_;
    std::unique_ptr<ThreadPool> pool_;
};

}  // namespace ofxhost
}  // namespace zqf
