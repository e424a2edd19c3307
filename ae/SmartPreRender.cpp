#include "Handlers.h"

#include <algorithm>
#include <cstring>

namespace zqf {

namespace {

bool isEmpty(const PF_LRect& r) { return !(r.left < r.right && r.top < r.bottom); }

// An empty destination takes the source as it is (even an empty one); otherwise an empty source
// changes nothing and a non-empty one widens the destination to hold both.
void mergeRect(PF_LRect& dst, const PF_LRect& src) {
    if (isEmpty(dst)) {
        dst = src;
    } else if (!isEmpty(src)) {
        dst.left = std::min(dst.left, src.left);
        dst.top = std::min(dst.top, src.top);
        dst.right = std::max(dst.right, src.right);
        dst.bottom = std::max(dst.bottom, src.bottom);
    }
}

}  // namespace

PF_Err SmartPreRender(PF_InData* in_data, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, void* extra) {
    PF_PreRenderExtra* pre = static_cast<PF_PreRenderExtra*>(extra);
    if (!pre || !pre->input || !pre->output || !pre->cb) return PF_Err_BAD_CALLBACK_PARAM;

    PF_RenderRequest request = pre->input->output_request;
    request.channel_mask = PF_ChannelMask_ARGB;

    // Zeroed, so a failing checkout merges nothing but zeros.
    PF_CheckoutResult checkout;
    std::memset(&checkout, 0, sizeof checkout);
    const PF_Err err =
        pre->cb->checkout_layer(in_data->effect_ref, 0, 0, &request, in_data->current_time,
                                in_data->time_step, in_data->time_scale, &checkout);

    mergeRect(pre->output->result_rect, checkout.result_rect);
    mergeRect(pre->output->max_result_rect, checkout.max_result_rect);
    return err;
}

}  // namespace zqf
