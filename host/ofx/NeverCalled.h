// Functions for the suite slots the host does not provide: each call is noted in the current
// host's log as a violation naming the suite and slot ("OfxParameterSuiteV1.paramCopy"), and fails
// (kOfxStatErrUnsupported, or a null or zero result). With no host to note it in, it reports on
// standard error and aborts.
#pragma once

#include <ofxCore.h>

namespace zqf {
namespace ofxhost {

void recordNeverCalled(const char* slot);

template <auto Member>
struct SlotName {
    static const char* value;
};
template <auto Member>
const char* SlotName<Member>::value = "unnamed slot";

template <class Result>
Result refusal() {
    return Result();
}
// OfxStatus is an int: every int-returning slot the host leaves out answers with a status.
template <>
inline int refusal<int>() {
    return kOfxStatErrUnsupported;
}
template <>
inline void refusal<void>() {}

template <auto Member, class Slot>
struct NeverCalled;

template <auto Member, class Result, class... Args>
struct NeverCalled<Member, Result (*)(Args...)> {
    static Result call(Args...) {
        recordNeverCalled(SlotName<Member>::value);
        return refusal<Result>();
    }
};

template <auto Member, class Result, class... Args>
struct NeverCalled<Member, Result (*)(Args..., ...)> {
    static Result call(Args..., ...) {
        recordNeverCalled(SlotName<Member>::value);
        return refusal<Result>();
    }
};

}  // namespace ofxhost
}  // namespace zqf

// The never-called function for suite.slot, named for the log.
#define ZQF_OFX_NEVER_CALLED(suite, slot)                               \
    (::zqf::ofxhost::SlotName<& suite::slot>::value = #suite "." #slot, \
     &::zqf::ofxhost::NeverCalled<&suite::slot, decltype(suite::slot)>::call)
