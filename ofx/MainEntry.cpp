#include "MainEntry.h"

#include "ActionFailure.h"
#include "Actions.h"
#include "HostSuites.h"

#include <cstring>
#include <exception>
#include <new>
#include <string>

namespace zqf {
namespace ofx {

namespace {

// Posts prefix and text as the action's error message; a message that cannot even be put together
// is dropped, since nothing may leave the entry but its status.
void report(const void* handle, const char* plugin, const char* prefix, const char* text) {
    try {
        postError(handle, plugin, std::string(prefix) + text);
    } catch (...) {}
}

bool is(const char* action, const char* name) { return std::strcmp(action, name) == 0; }

OfxStatus dispatch(const EffectCore& core, const char* action, OfxImageEffectHandle effect,
                   OfxPropertySetHandle inArgs, OfxPropertySetHandle outArgs) {
    if (is(action, kOfxImageEffectActionRender)) {
        render(core, effect, inArgs);
        return kOfxStatOK;
    }
    if (is(action, kOfxImageEffectActionIsIdentity)) {
        return isIdentity(core, effect, inArgs, outArgs);
    }
    if (is(action, kOfxImageEffectActionGetClipPreferences)) {
        return getClipPreferences(effect, outArgs);
    }
    if (is(action, kOfxActionLoad)) return loadSuites(core.name);
    if (is(action, kOfxActionDescribe)) {
        describe(core, effect);
        return kOfxStatOK;
    }
    if (is(action, kOfxImageEffectActionDescribeInContext)) {
        describeInContext(core, effect);
        return kOfxStatOK;
    }
    // Nothing is held per instance or per sequence: every render reads what it needs.
    if (is(action, kOfxActionUnload) || is(action, kOfxActionCreateInstance) ||
        is(action, kOfxActionDestroyInstance) ||
        is(action, kOfxImageEffectActionBeginSequenceRender) ||
        is(action, kOfxImageEffectActionEndSequenceRender)) {
        return kOfxStatOK;
    }
    return kOfxStatReplyDefault;
}

}  // namespace

OfxStatus runAction(const EffectCore& core, const char* action, const void* handle,
                    OfxPropertySetHandle inArgs, OfxPropertySetHandle outArgs) {
    if (!action) return kOfxStatErrBadHandle;
    OfxImageEffectHandle effect = reinterpret_cast<OfxImageEffectHandle>(const_cast<void*>(handle));
    // Only a load can make the suites the other actions need; a host that sends them before one
    // succeeded is answered, not followed into a missing suite.
    if (!hostSuites().complete() && !is(action, kOfxActionLoad) && !is(action, kOfxActionUnload)) {
        report(handle, core.name, action, " came before a load that found the host's suites");
        return kOfxStatErrMissingHostFeature;
    }
    try {
        return dispatch(core, action, effect, inArgs, outArgs);
    } catch (const ActionFailure& failure) {
        report(handle, core.name, "", failure.what());
        return failure.status();
    } catch (const std::bad_alloc&) {
        return kOfxStatErrMemory;
    } catch (const std::exception& error) {
        report(handle, core.name, "internal error: ", error.what());
        return kOfxStatFailed;
    } catch (...) {
        report(handle, core.name, "internal error", "");
        return kOfxStatFailed;
    }
}

}  // namespace ofx
}  // namespace zqf
