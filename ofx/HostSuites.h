// The host this binary serves and the suites fetched from it: one table for both plug-ins, which
// share the binary and the host that loads it. setHost fills in the host; every load action fetches
// the suites again, since a host may unload and load the binary's plug-ins more than once.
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
};

// The table; valid for the actions between a successful load and unload.
const HostSuites& hostSuites();

// The plug-in record's setHost: keeps the host for the load action.
void setHost(OfxHost* host);

// The load action: fetches every suite. A suite the plug-in cannot work without that the host
// lacks fails the load with kOfxStatErrMissingHostFeature, after a message naming it through the
// message suite when there is one. pluginName heads the message.
OfxStatus loadSuites(const char* pluginName);

// Shows text as an error message on the effect (an instance; NULL for the load action) when the
// host has a message suite. There is nowhere further to report a message the host refuses.
void postError(const void* effect, const char* pluginName, const std::string& text);

}  // namespace ofx
}  // namespace zqf
