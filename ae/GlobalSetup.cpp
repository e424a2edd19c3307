/*
 * Hands the host the version and both flag words, then marks setup done for SmartRender.
 */
#include "Handlers.h"
#include "Version.h"

namespace zqf {

bool globalSetupDone = false;

PF_Err GlobalSetup(PF_OutData* out_data) {
    out_data->my_version = kMyVersion;
    out_data->out_flags = kOutFlags;
    out_data->out_flags2 = kOutFlags2;
    globalSetupDone = true;
    return PF_Err_NONE;
}

}  // namespace zqf
