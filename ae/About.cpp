// The About answer: the effect's name, its version and its description, in the host's message.
#include "Effect.h"
#include "Handlers.h"
#include "HostSuites.h"
#include "Version.h"

namespace zqf {

PF_Err About(PF_InData* in_data, PF_OutData* out_data) {
    HostSuites suites(in_data);
    const int written = suites.ansi()->sprintf(
        out_data->return_msg, "%s v%d.%d\r%s", effect::strings[StrID_Name].str, kMajorVersion,
        kMinorVersion, effect::strings[StrID_Description].str);
    // A host whose sprintf fails has left return_msg undefined; that is no answer to report as one.
    return written < 0 ? PF_Err_INTERNAL_STRUCT_DAMAGED : PF_Err_NONE;
}

}  // namespace zqf
