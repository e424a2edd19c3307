#include "HostSuites.h"

#include <string>

namespace zqf {
namespace ofx {

namespace {

HostSuites table = {};

const void* fetch(const char* name, int version) {
    return table.host->fetchSuite(table.host->host, name, version);
}

}  // namespace

const HostSuites& hostSuites() { return table; }

void setHost(OfxHost* host) { table.host = host; }

OfxStatus loadSuites(const char* pluginName) {
    OfxHost* const host = table.host;
    table = HostSuites();
    table.host = host;
    if (!host || !host->fetchSuite) return kOfxStatErrMissingHostFeature;
    // The message suite first, so that a missing required suite can be reported through it.
    const void* message = fetch(kOfxMessageSuite, 2);
    if (!message) message = fetch(kOfxMessageSuite, 1);
    table.message = static_cast<const OfxMessageSuiteV1*>(message);
    table.multiThread = static_cast<const OfxMultiThreadSuiteV1*>(fetch(kOfxMultiThreadSuite, 1));

    const void* property = fetch(kOfxPropertySuite, 1);
    const void* imageEffect = fetch(kOfxImageEffectSuite, 1);
    const void* parameter = fetch(kOfxParameterSuite, 1);
    const char* missing = !property      ? kOfxPropertySuite
                          : !imageEffect ? kOfxImageEffectSuite
                          : !parameter   ? kOfxParameterSuite
                                         : nullptr;
    if (missing) {
        postError(nullptr, pluginName,
                  std::string("the host does not provide ") + missing +
                      " version 1, which the plug-in needs");
        return kOfxStatErrMissingHostFeature;
    }
    table.property = static_cast<const OfxPropertySuiteV1*>(property);
    table.imageEffect = static_cast<const OfxImageEffectSuiteV1*>(imageEffect);
    table.parameter = static_cast<const OfxParameterSuiteV1*>(parameter);
    return kOfxStatOK;
}

void postError(const void* effect, const char* pluginName, const std::string& text) {
    if (!table.message) return;
    const std::string line = std::string(pluginName) + ": " + text;
    // A host that cannot show the message has no other channel to offer; the action's status
    // still tells it that the action failed.
    static_cast<void>(table.message->message(const_cast<void*>(effect), kOfxMessageError, "", "%s",
                                             line.c_str()));
}

}  // namespace ofx
}  // namespace zqf
