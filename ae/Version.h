// The version and capability words answered at global setup. The property list of each module
// declares the same three words; they change only together.
#pragma once

#include "HostApi.h"
#include "ZqfVersion.h"

namespace zqf {

const A_u_long kMyVersion =
    PF_VERSION(ZQF_VERSION_MAJOR, ZQF_VERSION_MINOR, 0, PF_Stage_DEVELOP, 1);
const PF_OutFlags kOutFlags = PF_OutFlag_I_HAVE_EXTERNAL_DEPENDENCIES | PF_OutFlag_DEEP_COLOR_AWARE;
const PF_OutFlags2 kOutFlags2 = PF_OutFlag2_PARAM_GROUP_START_COLLAPSED_FLAG |
                                PF_OutFlag2_SUPPORTS_SMART_RENDER | PF_OutFlag2_FLOAT_COLOR_AWARE;

// The version as the About text states it.
const int kMajorVersion = ZQF_VERSION_MAJOR;
const int kMinorVersion = ZQF_VERSION_MINOR;

}  // namespace zqf
