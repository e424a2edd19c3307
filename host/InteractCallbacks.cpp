// add_param, checkout_param and checkin_param: how the module registers its parameters and reads
// their values.
#include "HostImpl.h"
#include "NeverCalled.h"

namespace zqf {
namespace host {
namespace {

// Effects add parameters only at the end of the list.
constexpr PF_ParamIndex kAppendIndex = -1;

PF_Err addParam(PF_ProgPtr effect_ref, PF_ParamIndex index, PF_ParamDefPtr def) {
    Host::Impl* host = Host::Impl::fromRef(effect_ref);
    if (!host) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    // Appending to the log or the parameter list can throw, hence guarded. The casts in the body
    // give its returns the single type that lambda deduction needs.
    return guarded([&] {
        // Counted before the arguments are checked, so refused calls count too: with
        // addParamFailsOnCall at 2, the second call fails whatever it passes. The count starts at
        // 1, so 0 never matches.
        const int call = ++host->log().addParamCalls;
        if (call == host->faults().addParamFailsOnCall) {
            return host->faults().error;
        }
        if (index != kAppendIndex) {
            return static_cast<PF_Err>(PF_Err_INVALID_INDEX);
        }
        if (!def) {
            return static_cast<PF_Err>(PF_Err_BAD_CALLBACK_PARAM);
        }
        // Stores a copy, so the module may reuse its record for the next call. Growth can move the
        // list, which invalidates references into params().
        host->params().push_back(*def);
        return static_cast<PF_Err>(PF_Err_NONE);
    });
}

PF_Err checkoutParam(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long what_time, A_long time_step,
                     A_u_long time_scale, PF_ParamDef* param) {
    Host::Impl* host = Host::Impl::fromRef(effect_ref);
    if (!host) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    return guarded([&] {
        // Logged ahead of the checks, so failed checkouts appear as well.
        host->log().checkedOut.push_back(index);
        // Without the sign test, a module asking for index -1 would match the default of -1 and
        // get the injected error instead of PF_Err_INVALID_INDEX.
        if (index >= 0 && index == host->faults().checkoutParamFailsAt) {
            return host->faults().error;
        }
        // Comes before the index check, so a call wrong in both time and index reports the time
        // error and is recorded as refused.
        const PF_Err timeErr =
            host->atCurrentTime("checkout_param", what_time, time_step, time_scale);
        if (timeErr != PF_Err_NONE) {
            return timeErr;
        }
        if (index < 0 || static_cast<std::size_t>(index) >= host->params().size()) {
            return static_cast<PF_Err>(PF_Err_INVALID_INDEX);
        }
        if (!param) {
            return static_cast<PF_Err>(PF_Err_BAD_CALLBACK_PARAM);
        }
        *param = host->params()[static_cast<std::size_t>(index)];
        return static_cast<PF_Err>(PF_Err_NONE);
    });
}

// No index is passed in, so the record's own uu.id is what gets logged and compared with the fault
// setting. Checkout handed over a copy, so there is nothing to release or write back here. A null
// record fails before it reaches the log.
PF_Err checkinParam(PF_ProgPtr effect_ref, PF_ParamDef* param) {
    Host::Impl* host = Host::Impl::fromRef(effect_ref);
    if (!host || !param) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    return guarded([&] {
        host->log().checkedIn.push_back(param->uu.id);
        return param->uu.id >= 0 && param->uu.id == host->faults().checkinParamFailsAt
                   ? host->faults().error
                   : static_cast<PF_Err>(PF_Err_NONE);
    });
}

// The host never asks an effect to stop, and shows no progress.
PF_Err abortCheck(PF_ProgPtr effect_ref) {
    return effect_ref ? PF_Err_NONE : PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err progress(PF_ProgPtr effect_ref, A_long, A_long) {
    return effect_ref ? PF_Err_NONE : PF_Err_BAD_CALLBACK_PARAM;
}

}  // namespace

PF_InteractCallbacks interactCallbacks() {
    PF_InteractCallbacks callbacks;
    callbacks.checkout_param = checkoutParam;
    callbacks.checkin_param = checkinParam;
    callbacks.add_param = addParam;
    callbacks.abort = abortCheck;
    callbacks.progress = progress;
    // Custom user interfaces and audio are no part of a video effect's life.
    offerNothing<&PF_InteractCallbacks::register_ui, &PF_InteractCallbacks::checkout_layer_audio,
                 &PF_InteractCallbacks::checkin_layer_audio, &PF_InteractCallbacks::get_audio_data,
                 &PF_InteractCallbacks::reserved_str, &PF_InteractCallbacks::reserved>(callbacks);
    return callbacks;
}

}  // namespace host
}  // namespace zqf
