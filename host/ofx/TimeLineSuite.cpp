// The time-line suite: an instance's time is that of the action it runs. The host has a single
// frame and moves to no other: gotoTime is a never-called slot.
#include "Suites.h"

#include "Effect.h"
#include "Instance.h"
#include "NeverCalled.h"
#include "SuiteGuard.h"

namespace zqf {
namespace ofxhost {
namespace {

Instance* instanceOf(void* handle, const char* call) {
    const Effect* effect = Effect::fromHandle(handle);
    if (!effect || !effect->instance()) {
        misuse(std::string(call) + " for a handle that is no instance", kOfxStatErrBadHandle);
        return nullptr;
    }
    return effect->instance();
}

OfxStatus getTime(void* handle, double* time) {
    const Instance* instance = instanceOf(handle, "getTime");
    if (!instance) {
        return kOfxStatErrBadHandle;
    }
    if (!time) {
        return kOfxStatErrValue;
    }
    *time = instance->time();
    return kOfxStatOK;
}

OfxStatus getTimeBounds(void* handle, double* first, double* last) {
    const Instance* instance = instanceOf(handle, "getTimeBounds");
    if (!instance) {
        return kOfxStatErrBadHandle;
    }
    if (!first || !last) {
        return kOfxStatErrValue;
    }
    *first = instance->time();
    *last = instance->time();
    return kOfxStatOK;
}

}  // namespace

const OfxTimeLineSuiteV1* timeLineSuite() {
    static const OfxTimeLineSuiteV1 suite = {
        getTime,
        ZQF_OFX_NEVER_CALLED(OfxTimeLineSuiteV1, gotoTime),
        getTimeBounds,
    };
    return &suite;
}

}  // namespace ofxhost
}  // namespace zqf
