// The command handlers EntryPointFunc routes to. Each returns the command's PF_Err; a missing host
// facility is thrown as the PF_Err value itself and turned into the result by EntryPointFunc.
#pragma once

#include "HostApi.h"

namespace zqf {

// Set by GlobalSetup, never cleared; SmartRender falls back to DiagnosticFill while it is false.
extern bool globalSetupDone;

PF_Err GlobalSetup(PF_OutData* out_data);
PF_Err About(PF_InData* in_data, PF_OutData* out_data);
PF_Err GetExternalDependencies(PF_InData* in_data, PF_OutData* out_data, void* extra);
PF_Err SmartPreRender(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                      PF_LayerDef* output, void* extra);
PF_Err SmartRender(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                   PF_LayerDef* output, void* extra);

}  // namespace zqf
