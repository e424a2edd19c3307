// What an effect supplies to the framework at link time. Each module is the framework plus one
// effect folder that defines these.
#pragma once

#include "HostApi.h"
#include "RenderKernel.h"
#include "StringTable.h"

namespace zqf {
namespace effect {

// Parameter records SmartRender checks out, the input layer included; also the reported
// num_params.
extern const int kNumParams;

// Appends the effect's parameters with add_param and reports their count.
PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data);

// The effect's band function, bound by SmartRender to the worlds, depth and parameter block.
extern const RenderKernel kRenderKernel;

// Name, description and dependency texts, indexed by StrID.
extern const TableString strings[StrID_NUMTYPES];

}  // namespace effect
}  // namespace zqf
