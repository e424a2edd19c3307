// Runs a suite function's body so that nothing the host throws reaches the plug-in: an exception
// is noted as a violation (a host fault, or a fault the test injected wrongly) and answers
// kOfxStatErrFatal.
#pragma once

#include "TestHost.h"

#include <ofxCore.h>

#include <exception>
#include <string>

namespace zqf {
namespace ofxhost {

template <class Body>
OfxStatus guarded(const char* call, Body body) {
    try {
        return body();
    } catch (const std::exception& error) {
        if (TestHost* host = TestHost::current()) {
            host->violation(std::string(call) + " failed in the host: " + error.what());
        }
    } catch (...) {
        if (TestHost* host = TestHost::current()) {
            host->violation(std::string(call) + " failed in the host");
        }
    }
    return kOfxStatErrFatal;
}

// Notes that the plug-in called the suite function where it is not allowed, or with a handle
// the host does not know; returns the status to answer with.
inline OfxStatus misuse(const std::string& what, OfxStatus status) {
    if (TestHost* host = TestHost::current()) {
        host->violation(what);
    }
    return status;
}

}  // namespace ofxhost
}  // namespace zqf
