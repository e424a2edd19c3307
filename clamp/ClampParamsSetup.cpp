/*
 * Registers the clamp's parameters with the host, passing any error on before a count is reported.
 */
#include "ClampParams.h"
#include "Effect.h"
#include "EffectCore.h"
#include "ParamRecords.h"

namespace zqf {
namespace effect {

PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data) {
    const PF_Err err = addParams(in_data, kClampCore);
    if (err) return err;
    // Counts the input layer too: 11 appended records plus index 0 make 12.
    out_data->num_params = CLAMP_NUM_PARAMS;
    return PF_Err_NONE;
}

}  // namespace effect
}  // namespace zqf
