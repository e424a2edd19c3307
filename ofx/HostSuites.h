// The host this binary serves and the suites fetched from it: one table for both plug-ins, which
// share the binary and the host that loads it. Hosts send load again and again (for every
// instance, for every query), on any thread, while renders of either plug-in run on others, and
// may never send a matching unload. So every load fetches the suites into a table of its own and
// publishes it whole; a published table is never written again nor freed, and each action reads
// the table that was published when it began, from start to end.
#pragma once

#include "ofxCore.h"
#include "ofxImageEffect.h"
#include "ofxMessage.h"
#include "ofxMultiThread.h"
#include "ofxParam.h"
#include "ofxProperty.h"

#include <string>

namespace zqf {
namespace ofx {

struct HostSuites {
    OfxHost* host;
    const OfxPropertySuiteV1* property;
    const OfxImageEffectSuiteV1* imageEffect;
    const OfxParameterSuiteV1* parameter;
    // Optional: without it the plug-in runs the bands on threads of its own.
    const OfxMultiThreadSuiteV1* multiThread;
    // Optional: version 2 where the host has it, else version 1; the first slot is the same.
    const OfxMessageSuiteV1* message;

    // Whether the suites the plug-in cannot work without are all there.
    bool complete() const { return property && imageEffect && parameter; }
};

// The table of the action running on the calling thread (see ActionSuites); one without any suite
// before the first load.
const HostSuites& hostSuites();

// The plug-in record's setHost: keeps the host for the next load action. A host other than the one
// whose suites are published withdraws them until its own load.
void setHost(OfxHost* host);

// The load action: fetches every suite from the host setHost gave and publishes the table, also
// when it lacks a suite, so that the actions that follow on this host are refused rather than
// served by a table of another. A suite the plug-in cannot work without that the host lacks fails
// the load with kOfxStatErrMissingHostFeature, after a message naming it through the message
// suite when there is one. pluginName heads the message.
OfxStatus loadSuites(const char* pluginName);

// The table published now, made the calling thread's for the life of the object: an action takes
// it as it begins, so that a load on another thread cannot change the suites under it.
class ActionSuites {
public:
    ActionSuites();
    ~ActionSuites();
    ActionSuites(const ActionSuites&) = delete;
    ActionSuites& operator=(const ActionSuites&) = delete;

    const HostSuites& table() const { return *table_; }

private:
    const HostSuites* table_;
    const HostSuites* previous_;
};

// Shows text as an error message on the effect (an instance; NULL for the load action) when the
// action's host has a message suite. There is nowhere further to report a message the host
// refuses.
void postError(const void* effect, const char* pluginName, const std::string& text);

}  // namespace ofx
}  // namespace zqf
