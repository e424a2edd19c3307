// Why an action stopped: the status the main entry returns and the text the user is shown. Thrown
// inside the plug-in only; the main entry catches it, so no exception reaches the host.
#pragma once

#include "ofxCore.h"

#include <stdexcept>
#include <string>

namespace zqf {
namespace ofx {

class ActionFailure : public std::runtime_error {
public:
    ActionFailure(OfxStatus status, const std::string& message)
        : std::runtime_error(message), status_(status) {}
    OfxStatus status() const { return status_; }

private:
    OfxStatus status_;
};

// The status's name as the OFX headers spell it, with its number: "kOfxStatErrUnknown (3)".
std::string statusText(OfxStatus status);

// Throws an ActionFailure naming the host call and what it was about unless status is
// kOfxStatOK. A host out of memory is passed on as such, so that it may purge and retry; any other
// failed call fails the action.
void check(OfxStatus status, const char* call, const std::string& subject);

}  // namespace ofx
}  // namespace zqf
