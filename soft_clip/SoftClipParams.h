// The soft clip effect's parameter indices. Index 0 is the input layer the host adds; ParamsSetup
// appends the rest in index order, each record's uu.id equal to its index, and SmartRender checks
// out exactly SOFT_CLIP_NUM_PARAMS records.
#pragma once

namespace zqf {

enum SoftClipParam {
    SOFT_CLIP_INPUT = 0,
    SOFT_CLIP_MODE,
    SOFT_CLIP_MAXIMUM,
    SOFT_CLIP_KNEE_SHARPNESS,
    SOFT_CLIP_NUM_PARAMS
};

}  // namespace zqf
