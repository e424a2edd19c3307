#include "ClampParams.h"
#include "Effect.h"
#include "ParamRecords.h"

#include <limits>

namespace zqf {
namespace effect {

namespace {

// The sliders offer 0 to 1 with two decimals, but any finite value may be typed in: the kernel
// gives negative values and values above 1 a meaning.
const FloatSliderRange kUnboundedUnit = {-std::numeric_limits<float>::infinity(),
                                         std::numeric_limits<float>::infinity(), 0.0f, 1.0f, 2};

}  // namespace

PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data) {
    PF_Err err = addGroupStart(in_data, CLAMP_COLOR_GROUP, "Color Clamp");
    if (!err) err = addCheckbox(in_data, CLAMP_COLOR_ENABLE, "Enable Color Clamp", true);
    if (!err) err = addMeasurePopup(in_data, CLAMP_RGB_MAX_TYPE, "RGB Max Type");
    if (!err) err = addFloatSlider(in_data, CLAMP_RGB_MIN, "RGB Min", 0.0f, kUnboundedUnit);
    if (!err) err = addFloatSlider(in_data, CLAMP_RGB_MAX, "RGB Max", 1.0f, kUnboundedUnit);
    if (!err) err = addGroupEnd(in_data, CLAMP_COLOR_GROUP_END);
    if (!err) err = addGroupStart(in_data, CLAMP_ALPHA_GROUP, "Alpha Clamp");
    if (!err) err = addCheckbox(in_data, CLAMP_ALPHA_ENABLE, "Enable Alpha Clamp", false);
    if (!err) err = addFloatSlider(in_data, CLAMP_ALPHA_MIN, "Alpha Min", 0.0f, kUnboundedUnit);
    if (!err) err = addFloatSlider(in_data, CLAMP_ALPHA_MAX, "Alpha Max", 1.0f, kUnboundedUnit);
    if (!err) err = addGroupEnd(in_data, CLAMP_ALPHA_GROUP_END);
    if (err) return err;
    out_data->num_params = CLAMP_NUM_PARAMS;
    return PF_Err_NONE;
}

}  // namespace effect
}  // namespace zqf
