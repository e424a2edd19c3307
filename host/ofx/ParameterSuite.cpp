// The parameter suite: definition in the describe actions, handles, property sets and current
// values. The host neither animates parameters nor lets the plug-in write their values: those
// slots are never-called ones.
#include "Suites.h"

#include "Effect.h"
#include "NeverCalled.h"
#include "SuiteGuard.h"

#include <cstdarg>

namespace zqf {
namespace ofxhost {
namespace {

// Yields the status as well as noting the misuse, so that callers can return it directly.
OfxStatus badHandle(const char* call) {
    return misuse(std::string(call) + " with a handle the host did not hand out",
                  kOfxStatErrBadHandle);
}

OfxStatus paramDefine(OfxParamSetHandle handle, const char* type, const char* name,
                      OfxPropertySetHandle* properties) {
    return guarded("paramDefine", [&] {
        ParamSet* set = ParamSet::fromHandle(handle);
        if (!set) {
            return badHandle("paramDefine");
        }
        // An instance's parameters are copies of those defined earlier on a descriptor, so a new
        // definition is refused there as a violation.
        if (set->owner().kind() == EffectKind::Instance) {
            return misuse("paramDefine on an instance", kOfxStatErrUnsupported);
        }
        return set->define(type, name, properties);
    });
}

OfxStatus paramGetHandle(OfxParamSetHandle handle, const char* name, OfxParamHandle* param,
                         OfxPropertySetHandle* properties) {
    ParamSet* set = ParamSet::fromHandle(handle);
    if (!set) {
        return badHandle("paramGetHandle");
    }
    if (!name || !param) {
        return kOfxStatErrValue;
    }
    // A name the set lacks gives kOfxStatErrUnknown without a violation, unlike a bad handle. The
    // param pointer is required, but properties may be null when the caller wants no property set.
    Param* found = set->find(name);
    if (!found) {
        return kOfxStatErrUnknown;
    }
    *param = found->handle();
    if (properties) {
        *properties = found->properties().handle();
    }
    return kOfxStatOK;
}

OfxStatus paramSetGetPropertySet(OfxParamSetHandle handle, OfxPropertySetHandle* properties) {
    ParamSet* set = ParamSet::fromHandle(handle);
    if (!set) {
        return badHandle("paramSetGetPropertySet");
    }
    // Tested after the handle, so a bad handle is noted even when the output pointer is null too.
    if (!properties) {
        return kOfxStatErrValue;
    }
    *properties = set->properties().handle();
    return kOfxStatOK;
}

// Hands out the parameter's own property set, not a copy: for a parameter on a descriptor it is
// the same set that paramDefine returned.
OfxStatus paramGetPropertySet(OfxParamHandle handle, OfxPropertySetHandle* properties) {
    Param* param = Param::fromHandle(handle);
    if (!param) {
        return badHandle("paramGetPropertySet");
    }
    if (!properties) {
        return kOfxStatErrValue;
    }
    *properties = param->properties().handle();
    return kOfxStatOK;
}

// Parameters do not animate here: the value at any time is the current one.
OfxStatus writeValue(OfxParamHandle handle, va_list args, const char* call) {
    // args is passed on unread; Param::writeValue takes one pointer per component, so the plug-in
    // must pass as many as the type has.
    const Param* param = Param::fromHandle(handle);
    return param ? param->writeValue(args) : badHandle(call);
}

OfxStatus paramGetValue(OfxParamHandle handle, ...) {
    va_list args;
    va_start(args, handle);
    const OfxStatus status = writeValue(handle, args, "paramGetValue");
    va_end(args);
    return status;
}

OfxStatus paramGetValueAtTime(OfxParamHandle handle, OfxTime time, ...) {
    va_list args;
    // time is just the last fixed parameter, after which the output pointers begin; its value is
    // not read, so times 0 and 50 give the same result.
    va_start(args, time);
    const OfxStatus status = writeValue(handle, args, "paramGetValueAtTime");
    va_end(args);
    return status;
}

}  // namespace

const OfxParameterSuiteV1* parameterSuite() {
    // Entries match slots by position, so they must keep the order of OfxParameterSuiteV1. Each
    // ZQF_OFX_NEVER_CALLED entry first stores its slot's name and then yields the function, so the
    // names are set when this static is initialised, in the first call of parameterSuite.
    static const OfxParameterSuiteV1 suite = {
        paramDefine,
        paramGetHandle,
        paramSetGetPropertySet,
        paramGetPropertySet,
        paramGetValue,
        paramGetValueAtTime,
        ZQF_OFX_NEVER_CALLED(OfxParameterSuiteV1, paramGetDerivative),
        ZQF_OFX_NEVER_CALLED(OfxParameterSuiteV1, paramGetIntegral),
        ZQF_OFX_NEVER_CALLED(OfxParameterSuiteV1, paramSetValue),
        ZQF_OFX_NEVER_CALLED(OfxParameterSuiteV1, paramSetValueAtTime),
        ZQF_OFX_NEVER_CALLED(OfxParameterSuiteV1, paramGetNumKeys),
        ZQF_OFX_NEVER_CALLED(OfxParameterSuiteV1, paramGetKeyTime),
        ZQF_OFX_NEVER_CALLED(OfxParameterSuiteV1, paramGetKeyIndex),
        ZQF_OFX_NEVER_CALLED(OfxParameterSuiteV1, paramDeleteKey),
        ZQF_OFX_NEVER_CALLED(OfxParameterSuiteV1, paramDeleteAllKeys),
        ZQF_OFX_NEVER_CALLED(OfxParameterSuiteV1, paramCopy),
        ZQF_OFX_NEVER_CALLED(OfxParameterSuiteV1, paramEditBegin),
        ZQF_OFX_NEVER_CALLED(OfxParameterSuiteV1, paramEditEnd),
    };
    return &suite;
}

}  // namespace ofxhost
}  // namespace zqf
