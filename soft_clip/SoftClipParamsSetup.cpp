#include "Effect.h"
#include "ParamRecords.h"
#include "SoftClipParams.h"

#include <limits>

namespace zqf {
namespace effect {

namespace {

// "Maximum" offers 0 to 2 on its slider, but any larger value may be typed in.
const FloatSliderRange kMaximumRange = {0.0f, std::numeric_limits<float>::infinity(), 0.0f, 2.0f,
                                        2};
// The knee's valid range is its slider's: 1 is already the hard clip.
const FloatSliderRange kKneeRange = {0.0f, 1.0f, 0.0f, 1.0f, 2};

}  // namespace

PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data) {
    PF_Err err = addMeasurePopup(in_data, SOFT_CLIP_MODE, "Mode");
    if (!err) err = addFloatSlider(in_data, SOFT_CLIP_MAXIMUM, "Maximum", 1.0f, kMaximumRange);
    if (!err)
        err = addFloatSlider(in_data, SOFT_CLIP_KNEE_SHARPNESS, "Knee Sharpness", 0.5f, kKneeRange);
    if (err) return err;
    out_data->num_params = SOFT_CLIP_NUM_PARAMS;
    return PF_Err_NONE;
}

}  // namespace effect
}  // namespace zqf
