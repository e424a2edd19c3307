#include "DiagnosticFill.h"
#include "Effect.h"
#include "Handlers.h"
#include "HostSuites.h"
#include "Multithreader.h"

#include <algorithm>
#include <boost/bind/bind.hpp>
#include <cstring>
#include <exception>
#include <vector>

namespace zqf {

namespace {

// The last column or row of count: none (-1) for a count of zero or less, which a host may hand
// over as any A_long, so that the most negative one is never stepped below.
A_long lastOf(A_long count) { return count > 0 ? count - 1 : -1; }

// The frame is the input world's, limited to what the output world holds too, so a smaller
// output world is never written past its edge and no input pixel beyond it is read.
Bounds frameOf(const PF_EffectWorld& input, const PF_EffectWorld& output) {
    const Bounds frame = {0, 0, lastOf(std::min(input.width, output.width)),
                          lastOf(std::min(input.height, output.height))};
    return frame;
}

BandFunction bandFunction(const PF_EffectWorld* input, PF_EffectWorld* output, int bitDepth,
                          const PF_ParamDef* params) {
    using boost::placeholders::_1;
    if (globalSetupDone)
        return boost::bind(effect::kRenderKernel, _1, input, output, bitDepth, params);
    return boost::bind(DiagnosticFill, _1, input, output, bitDepth);
}

}  // namespace

PF_Err SmartRender(PF_InData* in_data, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, void* extra) {
    HostSuites suites(in_data);
    PF_SmartRenderExtra* smart = static_cast<PF_SmartRenderExtra*>(extra);
    if (!smart || !smart->input || !smart->cb) return PF_Err_BAD_CALLBACK_PARAM;

    PF_EffectWorld* input = nullptr;
    PF_EffectWorld* output = nullptr;
    PF_Err err = smart->cb->checkout_layer_pixels(in_data->effect_ref, 0, &input);
    if (err == PF_Err_NONE) err = smart->cb->checkout_output(in_data->effect_ref, &output);
    if (!input || !output) return err;

    // Every record starts zeroed; after a failed checkout the later ones stay zero and the kernel
    // reads them as such.
    std::vector<PF_ParamDef> params(effect::kNumParams);
    for (int i = 0; i < effect::kNumParams; ++i) {
        std::memset(&params[i], 0, sizeof(PF_ParamDef));
        if (err == PF_Err_NONE) {
            err =
                in_data->inter.checkout_param(in_data->effect_ref, i, in_data->current_time,
                                              in_data->time_step, in_data->time_scale, &params[i]);
        }
    }

    // A worker that cannot start ends the render with an exception; the records go back to the
    // host first, and the entry point turns the exception into the command's result.
    std::exception_ptr failure;
    try {
        Multithreader multithreader(frameOf(*input, *output));
        multithreader.runRowBands(
            bandFunction(input, output, smart->input->bitdepth, params.data()));
    } catch (...) {
        failure = std::current_exception();
    }

    for (int i = 0; i < effect::kNumParams; ++i) {
        const PF_Err e = in_data->inter.checkin_param(in_data->effect_ref, &params[i]);
        if (e != PF_Err_NONE && err == PF_Err_NONE) err = e;
    }
    if (failure) std::rethrow_exception(failure);
    return err;
}

}  // namespace zqf
