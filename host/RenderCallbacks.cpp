// The smart pre-render and render callbacks: the input layer's area, and the caller's worlds
// handed out as the input pixels and the output.
#include "HostImpl.h"
#include "NeverCalled.h"

namespace zqf {
namespace host {
namespace {

// The host has one layer, the input, under parameter index 0 and checkout id 0.
constexpr PF_ParamIndex kLayerIndex = 0;
constexpr A_long kCheckoutId = 0;

PF_Err checkoutLayer(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long checkout_idL,
                     const PF_RenderRequest* req, A_long what_time, A_long time_step,
                     A_u_long time_scale, PF_CheckoutResult* checkout_result) {
    Host::Impl* host = Host::Impl::fromRef(effect_ref);
    if (!host || !req || !checkout_result) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    ++host->log().layerCheckouts;
    host->log().lastRequest = *req;
    if (host->faults().checkoutLayerError != PF_Err_NONE) {
        return host->faults().checkoutLayerError;
    }
    const PF_Err timeErr = guarded(
        [&] { return host->atCurrentTime("checkout_layer", what_time, time_step, time_scale); });
    if (timeErr != PF_Err_NONE) {
        return timeErr;
    }
    if (index != kLayerIndex || checkout_idL != kCheckoutId) {
        return PF_Err_INVALID_INDEX;
    }
    *checkout_result = host->host.layerCheckout_;
    return PF_Err_NONE;
}

// Hands out a world: the fault's error, a null world that claims success, or the world.
PF_Err handOut(PF_EffectWorld* world, PF_Err fault, bool nullWorld, PF_EffectWorld** out) {
    if (!out) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (fault != PF_Err_NONE) {
        return fault;
    }
    if (!world) {
        // Only during a render does the host have worlds to give.
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    *out = nullWorld ? nullptr : world;
    return PF_Err_NONE;
}

PF_Err checkoutLayerPixels(PF_ProgPtr effect_ref, A_long checkout_idL, PF_EffectWorld** pixels) {
    Host::Impl* host = Host::Impl::fromRef(effect_ref);
    if (!host) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    ++host->log().pixelCheckouts;
    if (checkout_idL != kCheckoutId) {
        return PF_Err_INVALID_INDEX;
    }
    return handOut(host->inputWorld, host->faults().layerPixelsError, host->faults().nullInputWorld,
                   pixels);
}

PF_Err checkinLayerPixels(PF_ProgPtr effect_ref, A_long checkout_idL) {
    if (!Host::Impl::fromRef(effect_ref)) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    return checkout_idL == kCheckoutId ? PF_Err_NONE : PF_Err_INVALID_INDEX;
}

PF_Err checkoutOutput(PF_ProgPtr effect_ref, PF_EffectWorld** output) {
    Host::Impl* host = Host::Impl::fromRef(effect_ref);
    if (!host) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    ++host->log().outputCheckouts;
    return handOut(host->outputWorld, host->faults().outputError, host->faults().nullOutputWorld,
                   output);
}

}  // namespace

PF_PreRenderCallbacks preRenderCallbacks() {
    PF_PreRenderCallbacks callbacks;
    callbacks.checkout_layer = checkoutLayer;
    offerNothing<&PF_PreRenderCallbacks::GuidMixInPtr>(callbacks);
    return callbacks;
}

PF_SmartRenderCallbacks smartRenderCallbacks() {
    return PF_SmartRenderCallbacks{checkoutLayerPixels, checkinLayerPixels, checkoutOutput};
}

}  // namespace host
}  // namespace zqf
