// The host this binary serves and the suites fetched from it: one table for both plug-ins, which
// share the binary and the host that loads it. Hosts send load again and again (for every
// instance, for every query), on any thread, while renders of either plug-in run on others, and
// may never send a matching unload. So every load fetches the suites into a table of its own and
// publishes it whole, and a published table is never written again nor freed: whatever an action
// reads, on whatever thread, is a whole table. There is no per-thread copy of the table: a
// thread-local variable in a loaded object is what LeakSanitizer cannot scan, and one host hands
// out the same suites on every load.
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

// The table the latest load published; one without any suite before the first load.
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

// Shows text as an error message on the effect (an instance; NULL for the load action) when the
// action's host has a message suite. There is nowhere further to report a message the host
// refuses.
void postError(const void* effect, const char* pluginName, const std::string& text);

}  // namespace ofx
}  // namespace zqf
