// One plug-in of a binary, as OfxGetPlugin describes it, and the actions a host sends before and
// after its instances: load, describe, describeInContext, unload. The descriptors the plug-in
// filled stay readable for tests.
#pragma once

#include "Effect.h"

#include <ofxCore.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace zqf {
namespace ofxhost {

class TestHost;

class Plugin {
public:
    // record stays the binary's; bundle is the bundle folder (the descriptor's file path).
    Plugin(TestHost& host, const OfxPlugin& record, std::string bundle);
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    TestHost& host() const { return host_; }
    const OfxPlugin& record() const { return record_; }
    std::string identifier() const;
    // An image effect of API version 1, the only kind this host runs.
    bool isImageEffect() const;

    // setHost with the host's OfxHost, then the load action. Throws OfxHostError for a plug-in
    // that is no image effect this host runs.
    OfxStatus load();
    // The describe action on the descriptor, made on the first call and kept after.
    OfxStatus describe();
    // describeInContext on a new descriptor for the context (a copy of the described one); kept
    // when the plug-in answers kOfxStatOK, as a host drops a context the plug-in refuses.
    OfxStatus describeInContext(const std::string& context);
    // describe and describeInContext again on descriptors of their own, dropped afterwards, as
    // hosts do that describe a plug-in for every instance and every query, on any thread; the kept
    // descriptors stay as they are. The first status other than kOfxStatOK, else kOfxStatOK.
    OfxStatus describeAgain(const std::string& context);
    OfxStatus unload();
    bool loaded() const { return loaded_; }

    // What describe and describeInContext filled in; throw OfxHostError before they succeeded.
    const Effect& descriptor() const;
    const Effect& contextDescriptor(const std::string& context) const;

    // The main entry with the host current on the calling thread, noted in the host's log. An
    // exception out of it is a violation and answers kOfxStatErrFatal.
    OfxStatus send(const char* action, const void* handle, const PropertySet* inArgs,
                   PropertySet* outArgs, const std::string& target);

    // Held around each render of a plug-in that is not render-thread safe at all.
    std::mutex& renderMutex() { return renderMutex_; }

private:
    OfxStatus sendDescribeInContext(const Effect& described, const std::string& context);

    TestHost& host_;
    const OfxPlugin& record_;
    std::string bundle_;
    std::atomic<bool> loaded_{false};
    std::unique_ptr<Effect> descriptor_;
    std::map<std::string, std::unique_ptr<Effect>> contexts_;
    std::mutex renderMutex_;
};

}  // namespace ofxhost
}  // namespace zqf
