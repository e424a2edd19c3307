// The clamp effect's parameter indices: index 0 is the input layer the host adds, the rest are
// appended by ParamsSetup in this order, each record's id equal to its index.
#pragma once

namespace zqf {

enum {
    CLAMP_INPUT = 0,
    CLAMP_COLOR_GROUP,
    CLAMP_COLOR_ENABLE,
    CLAMP_RGB_MAX_TYPE,
    CLAMP_RGB_MIN,
    CLAMP_RGB_MAX,
    CLAMP_COLOR_GROUP_END,
    CLAMP_ALPHA_GROUP,
    CLAMP_ALPHA_ENABLE,
    CLAMP_ALPHA_MIN,
    CLAMP_ALPHA_MAX,
    CLAMP_ALPHA_GROUP_END,
    CLAMP_NUM_PARAMS
};

}  // namespace zqf
