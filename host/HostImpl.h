// The emulated host's inner state, shared by the files that implement its callbacks and suites.
#pragma once

#include "EmulatedHost.h"
#include "HandleStore.h"

#include <map>
#include <new>
#include <string>

namespace zqf {
namespace host {

struct Host::Impl {
    explicit Impl(Host& owner);

    // The host an effect_ref names, or null for a null effect_ref.
    static Impl* fromRef(PF_ProgPtr effect_ref) { return reinterpret_cast<Impl*>(effect_ref); }
    PF_ProgPtr ref() { return reinterpret_cast<PF_ProgPtr>(this); }

    // The host current on this thread (see Host::Scope), or null.
    static thread_local Impl* current;

    // Pre-render with the request; checkout_layer reports host.layerCheckout_.
    PF_Err preRender(const PF_LRect& request, PF_PreRenderOutput& output, A_short bitDepth);

    // PF_Err_NONE for the time in_data gives, the host's only one; any other is a refused call
    // of `callback`, PF_Err_BAD_CALLBACK_PARAM.
    PF_Err atCurrentTime(const char* callback, A_long time, A_long step, A_u_long scale);

    Host& host;
    Faults& faults() { return host.faults_; }
    CallLog& log() { return host.log_; }
    std::vector<PF_ParamDef>& params() { return host.params_; }

    // Tables handed to the module; they live as long as the host.
    SPBasicSuite basicSuite;
    PF_ANSICallbacksSuite1 ansiSuite;
    PF_HandleSuite1 handleSuite;
    PF_UtilCallbacks utils;
    PF_PreRenderCallbacks preRenderCallbacks;
    PF_SmartRenderCallbacks smartRenderCallbacks;

    HandleStore handles;
    std::map<std::string, int> suitesHeld;  // acquisitions not yet released, per "name/version"
    PF_EffectWorld* inputWorld = nullptr;   // the caller's worlds during a render
    PF_EffectWorld* outputWorld = nullptr;
};

// The callback tables, each filled by the file that implements them.
PF_InteractCallbacks interactCallbacks();
PF_PreRenderCallbacks preRenderCallbacks();
PF_SmartRenderCallbacks smartRenderCallbacks();
SPBasicSuite basicSuite();
PF_ANSICallbacksSuite1 ansiSuite();
PF_HandleSuite1 handleSuite();

// Runs a callback's body so that no exception crosses back into the module: running out of
// memory becomes PF_Err_OUT_OF_MEMORY, anything else PF_Err_INTERNAL_STRUCT_DAMAGED.
template <class Body>
PF_Err guarded(Body body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return PF_Err_OUT_OF_MEMORY;
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}

}  // namespace host
}  // namespace zqf
