#include "HostSuites.h"

#include <atomic>
#include <list>
#include <mutex>
#include <string>

namespace zqf {
namespace ofx {

namespace {

const HostSuites kNoSuites = {};

std::atomic<OfxHost*> currentHost{nullptr};
std::atomic<const HostSuites*> published{&kNoSuites};

bool sameSuites(const HostSuites& a, const HostSuites& b) {
    return a.host == b.host && a.property == b.property && a.imageEffect == b.imageEffect &&
           a.parameter == b.parameter && a.multiThread == b.multiThread && a.message == b.message;
}

// Every table ever published, for the life of the process: a render on another thread may still
// read the one a newer load replaced. A host hands out the same suites on every load, so a process
// keeps one table per host it meets. The list is never destroyed, since threads of the host may
// still run actions while the process exits.
const HostSuites* keep(const HostSuites& table) {
    static std::mutex mutex;
    static std::list<HostSuites>* const kept = new std::list<HostSuites>;
    std::lock_guard<std::mutex> lock(mutex);
    for (const HostSuites& k : *kept) {
        if (sameSuites(k, table)) return &k;
    }
    kept->push_back(table);
    return &kept->back();
}

const void* fetch(OfxHost* host, const char* name, int version) {
    return host->fetchSuite(host->host, name, version);
}

void post(const HostSuites& table, const void* effect, const char* pluginName,
          const std::string& text) {
    if (!table.message) return;
    const std::string line = std::string(pluginName) + ": " + text;
    // A host that cannot show the message has no other channel to offer; the action's status
    // still tells it that the action failed.
    static_cast<void>(table.message->message(const_cast<void*>(effect), kOfxMessageError, "", "%s",
                                             line.c_str()));
}

}  // namespace

const HostSuites& hostSuites() { return *published.load(); }

void setHost(OfxHost* host) {
    currentHost.store(host);
    // The suites of another host are not this one's: until its load, actions are refused.
    const HostSuites* table = published.load();
    if (table->host && table->host != host) published.compare_exchange_strong(table, &kNoSuites);
}

OfxStatus loadSuites(const char* pluginName) {
    OfxHost* const host = currentHost.load();
    if (!host || !host->fetchSuite) return kOfxStatErrMissingHostFeature;
    HostSuites table = {};
    table.host = host;
    // The message suite first, so that a missing required suite can be reported through it.
    const void* message = fetch(host, kOfxMessageSuite, 2);
    if (!message) message = fetch(host, kOfxMessageSuite, 1);
    table.message = static_cast<const OfxMessageSuiteV1*>(message);
    table.multiThread =
        static_cast<const OfxMultiThreadSuiteV1*>(fetch(host, kOfxMultiThreadSuite, 1));
    table.property = static_cast<const OfxPropertySuiteV1*>(fetch(host, kOfxPropertySuite, 1));
    table.imageEffect =
        static_cast<const OfxImageEffectSuiteV1*>(fetch(host, kOfxImageEffectSuite, 1));
    table.parameter = static_cast<const OfxParameterSuiteV1*>(fetch(host, kOfxParameterSuite, 1));
    published.store(keep(table));
    const char* missing = !table.property      ? kOfxPropertySuite
                          : !table.imageEffect ? kOfxImageEffectSuite
                          : !table.parameter   ? kOfxParameterSuite
                                               : nullptr;
    if (missing) {
        post(table, nullptr, pluginName,
             std::string("the host does not provide ") + missing +
                 " version 1, which the plug-in needs");
        return kOfxStatErrMissingHostFeature;
    }
    return kOfxStatOK;
}

void postError(const void* effect, const char* pluginName, const std::string& text) {
    post(hostSuites(), effect, pluginName, text);
}

}  // namespace ofx
}  // namespace zqf
