// The OFX test host's suites other than the property suite, called as a plug-in calls them:
// fetchSuite and its faults, the slots the host leaves out, threads and mutexes, messages and
// memory.
#include "OfxTestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace zqf::ofxhost;

// Calls the host's suites through the function tables that fetchSuite hands out and checks both
// the status returned and what the host logged. fetch() returns a typed table or throws, so no
// test goes on with a null one. Misuse, such as a foreign handle or a second free, is answered
// with an error status and recorded as a violation, and the tests count these to show that nothing
// else was objected to. The scope is built on the host, so it has to be declared after it.
class SuitesTest : public ::testing::Test {
protected:
    // Suite has to be the struct that belongs to this name and version, since the cast from void
    // pointer can't check it.
    template <class Suite>
    const Suite& fetch(const char* name, int version) {
        const void* suite = host.ofxHost()->fetchSuite(host.ofxHost()->host, name, version);
        if (!suite) {
            throw OfxHostError(std::string("no suite ") + name);
        }
        return *static_cast<const Suite*>(suite);
    }

    TestHost host;
    TestHost::Scope scope{host};
};

TEST_F(SuitesTest, FetchSuiteServesKnownVersionsAlone) {
    struct Case {
        const char* name;
        int version;
        bool served;
    };
    // The unserved cases are versions above the known ones, a suite the host does not offer and an
    // empty name.
    const Case cases[] = {
        {kOfxPropertySuite, 1, true},    {kOfxImageEffectSuite, 1, true},
        {kOfxParameterSuite, 1, true},   {kOfxMemorySuite, 1, true},
        {kOfxMultiThreadSuite, 1, true}, {kOfxMessageSuite, 1, true},
        {kOfxMessageSuite, 2, true},     {kOfxProgressSuite, 1, true},
        {kOfxProgressSuite, 2, true},    {kOfxTimeLineSuite, 1, true},
        {kOfxPropertySuite, 2, false},   {kOfxMessageSuite, 3, false},
        {"OfxInteractSuite", 1, false},  {"", 1, false},
    };
    const OfxHost& ofx = *host.ofxHost();
    for (const Case& c : cases) {
        const void* first = ofx.fetchSuite(ofx.host, c.name, c.version);
        EXPECT_EQ(first != nullptr, c.served) << c.name << " " << c.version;
        // A second fetch returns the same table, so a plug-in may fetch again and compare or keep
        // pointers.
        EXPECT_EQ(ofx.fetchSuite(ofx.host, c.name, c.version), first) << c.name;
    }
    const Log log = host.log();
    // Each of the 14 cases was fetched twice, which makes 28 requests; refused ones are logged as
    // well.
    ASSERT_EQ(log.suiteRequests.size(), 2 * std::size(cases));
    EXPECT_EQ(log.suiteRequests[0].name, kOfxPropertySuite);
    EXPECT_TRUE(log.suiteRequests[0].served);
    EXPECT_FALSE(log.suiteRequests.back().served);
    // Version 2 of the message suite begins with version 1's slot.
    EXPECT_EQ((fetch<OfxMessageSuiteV2>(kOfxMessageSuite, 2).message),
              (fetch<OfxMessageSuiteV1>(kOfxMessageSuite, 1).message));
}

TEST_F(SuitesTest, AMissingSuiteIsNullAtEveryVersion) {
    // The fault names a suite without a version, so both versions of it disappear while other
    // suites are still served.
    host.faults.missingSuites = {kOfxMessageSuite};
    const OfxHost& ofx = *host.ofxHost();
    EXPECT_EQ(ofx.fetchSuite(ofx.host, kOfxMessageSuite, 1), nullptr);
    EXPECT_EQ(ofx.fetchSuite(ofx.host, kOfxMessageSuite, 2), nullptr);
    EXPECT_NE(ofx.fetchSuite(ofx.host, kOfxPropertySuite, 1), nullptr);
    // A handle that is not the host's descriptor gets nothing.
    PropertySet other("other");
    EXPECT_EQ(ofx.fetchSuite(other.handle(), kOfxPropertySuite, 1), nullptr);
    // Only the foreign handle is a violation. Asking for a missing suite is something a plug-in
    // may do, and is answered with null alone.
    EXPECT_EQ(host.log().violations.size(), 1u);
}

TEST_F(SuitesTest, ASlotLeftOutFailsAndNamesItself) {
    const auto& params = fetch<OfxParameterSuiteV1>(kOfxParameterSuite, 1);
    const auto& timeLine = fetch<OfxTimeLineSuiteV1>(kOfxTimeLineSuite, 1);
    // A slot left out still holds a function that can be called, not a null pointer, so the call
    // returns a status and logs its own name.
    EXPECT_EQ(params.paramSetValue(nullptr, 1.0), kOfxStatErrUnsupported);
    EXPECT_EQ(params.paramCopy(nullptr, nullptr, 0, nullptr), kOfxStatErrUnsupported);
    EXPECT_EQ(timeLine.gotoTime(nullptr, 3), kOfxStatErrUnsupported);
    const std::vector<std::string> violations = host.log().violations;
    ASSERT_EQ(violations.size(), 3u);
    // Looks for the slot's name inside the text, leaving the rest of the wording free to change.
    EXPECT_NE(violations[0].find("OfxParameterSuiteV1.paramSetValue"), std::string::npos);
    EXPECT_NE(violations[1].find("OfxParameterSuiteV1.paramCopy"), std::string::npos);
    EXPECT_NE(violations[2].find("OfxTimeLineSuiteV1.gotoTime"), std::string::npos);
}

// Shared by the threads of one multiThread call. The mutex guards the three sets, spawned is
// atomic because it is raised outside the lock, and suite has to be set before the threads start,
// as they only read it.
struct ThreadSeen {
    std::mutex mutex;
    std::multiset<unsigned> indices;
    std::set<unsigned> counts;
    std::set<std::thread::id> threads;
    std::atomic<int> spawned{0};
    const OfxMultiThreadSuiteV1* suite;
};

void seeThread(unsigned index, unsigned count, void* argument) {
    ThreadSeen& seen = *static_cast<ThreadSeen*>(argument);
    // No index of this test, so a call that fails to write one shows up as 199 in the set.
    unsigned reported = 99;
    seen.suite->multiThreadIndex(&reported);
    seen.spawned += seen.suite->multiThreadIsSpawnedThread();
    std::lock_guard<std::mutex> lock(seen.mutex);
    seen.indices.insert(index);
    // The offset keeps the index the suite reports apart from the one passed in: thread 3 adds 3
    // and 103, and a mismatch between the two breaks the expected set.
    seen.indices.insert(reported + 100);
    seen.counts.insert(count);
    seen.threads.insert(std::this_thread::get_id());
}

TEST_F(SuitesTest, MultiThreadRunsEachIndexOnAThreadOfItsOwn) {
    const auto& suite = fetch<OfxMultiThreadSuiteV1>(kOfxMultiThreadSuite, 1);
    ThreadSeen seen;
    seen.suite = &suite;
    // multiThread returns when all its threads have finished, so the sets can be read below
    // without the lock.
    ASSERT_EQ(suite.multiThread(seeThread, 5, &seen), kOfxStatOK);
    EXPECT_EQ(seen.indices, (std::multiset<unsigned>{0, 1, 2, 3, 4, 100, 101, 102, 103, 104}));
    EXPECT_EQ(seen.counts, std::set<unsigned>{5});
    EXPECT_EQ(seen.threads.size(), 5u);
    EXPECT_EQ(seen.threads.count(std::this_thread::get_id()), 0u);
    EXPECT_EQ(seen.spawned, 5);
    // The calling thread is none of them.
    unsigned index = 99;
    ASSERT_EQ(suite.multiThreadIndex(&index), kOfxStatOK);
    // Index 0 is also that of the first spawned thread, so the index alone can't tell the caller
    // from it; multiThreadIsSpawnedThread can.
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(suite.multiThreadIsSpawnedThread(), 0);
    EXPECT_EQ(host.log().multiThreadCalls, std::vector<unsigned>{5});

    unsigned cpus = 0;
    host.setCpuCount(3);
    ASSERT_EQ(suite.multiThreadNumCPUs(&cpus), kOfxStatOK);
    EXPECT_EQ(cpus, 3u);
}

TEST_F(SuitesTest, MutexesLockRecursivelyForTheirHolderAlone) {
    const auto& suite = fetch<OfxMultiThreadSuiteV1>(kOfxMultiThreadSuite, 1);
    OfxMutexHandle mutex = nullptr;
    ASSERT_EQ(suite.mutexCreate(&mutex, 1), kOfxStatOK);  // held by this thread once
    EXPECT_EQ(suite.mutexTryLock(mutex), kOfxStatOK);     // and again
    OfxStatus elsewhere = kOfxStatOK;
    const auto tryElsewhere = [&] {
        // A new thread for each try, because the mutex is recursive and would let its holder in
        // again. The join comes before the read of elsewhere, so the two threads never race on it.
        std::thread([&] { elsewhere = suite.mutexTryLock(mutex); }).join();
        return elsewhere;
    };
    EXPECT_EQ(tryElsewhere(), kOfxStatFailed);
    // Takes the count from two to one, so the mutex is still held and the next try elsewhere
    // fails. Only the second unlock frees it.
    EXPECT_EQ(suite.mutexUnLock(mutex), kOfxStatOK);
    EXPECT_EQ(tryElsewhere(), kOfxStatFailed);
    EXPECT_EQ(suite.mutexUnLock(mutex), kOfxStatOK);
    // Now the other thread took it, and kept it: this one may not unlock it.
    EXPECT_EQ(tryElsewhere(), kOfxStatOK);
    EXPECT_EQ(suite.mutexUnLock(mutex), kOfxStatErrValue);
    EXPECT_EQ(host.log().violations.size(), 1u);
    // Destroying works although the mutex is still held by a thread that has ended. After that the
    // handle is refused.
    EXPECT_EQ(suite.mutexDestroy(mutex), kOfxStatOK);
    EXPECT_EQ(suite.mutexLock(mutex), kOfxStatErrBadHandle);
}

TEST_F(SuitesTest, MessagesAreFormattedAndQuestionsAnswered) {
    const auto& suite = fetch<OfxMessageSuiteV2>(kOfxMessageSuite, 2);
    EXPECT_EQ(suite.message(nullptr, kOfxMessageError, "id.1", "%s needs %d threads", "render", 4),
              kOfxStatOK);
    // Only questions get this reply; the error message above was answered with kOfxStatOK.
    host.setQuestionReply(kOfxStatReplyNo);
    EXPECT_EQ(suite.message(nullptr, kOfxMessageQuestion, "", "go on?"), kOfxStatReplyNo);
    // Persistent messages belong on an instance.
    EXPECT_EQ(suite.setPersistentMessage(nullptr, kOfxMessageError, "", "stays"),
              kOfxStatErrBadHandle);
    const Log log = host.log();
    // The refused persistent message is not among the messages. It appears as the one violation
    // instead.
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0].target, "none");
    EXPECT_EQ(log.messages[0].type, kOfxMessageError);
    EXPECT_EQ(log.messages[0].id, "id.1");
    EXPECT_EQ(log.messages[0].text, "render needs 4 threads");
    EXPECT_EQ(log.messages[1].text, "go on?");
    EXPECT_EQ(log.violations.size(), 1u);
}

TEST_F(SuitesTest, MemoryIsAlignedAndFreedOnce) {
    const auto& memory = fetch<OfxMemorySuiteV1>(kOfxMemorySuite, 1);
    const auto& effects = fetch<OfxImageEffectSuiteV1>(kOfxImageEffectSuite, 1);
    void* block = nullptr;
    ASSERT_EQ(memory.memoryAlloc(nullptr, 100, &block), kOfxStatOK);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
    OfxImageMemoryHandle image = nullptr;
    ASSERT_EQ(effects.imageMemoryAlloc(nullptr, 64, &image), kOfxStatOK);
    void* address = nullptr;
    // The handle from imageMemoryAlloc is not the address; locking gives that.
    ASSERT_EQ(effects.imageMemoryLock(image, &address), kOfxStatOK);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(address) % 16, 0u);
    // Plain blocks and image memory share one tally, so one of each makes two.
    EXPECT_EQ(host.memory().outstanding(), 2u);

    EXPECT_EQ(effects.imageMemoryUnlock(image), kOfxStatOK);
    EXPECT_EQ(effects.imageMemoryUnlock(image), kOfxStatErrBadHandle);  // not locked
    EXPECT_EQ(effects.imageMemoryFree(image), kOfxStatOK);
    EXPECT_EQ(memory.memoryFree(block), kOfxStatOK);
    EXPECT_EQ(memory.memoryFree(block), kOfxStatErrBadHandle);  // twice
    EXPECT_EQ(host.memory().outstanding(), 0u);
    // One for the unlock of memory that was not locked and one for the second free.
    EXPECT_EQ(host.log().violations.size(), 2u);
}

}  // namespace
