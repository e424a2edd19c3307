// The answer to the host's question about external dependencies: a fixed text in a handle that
// becomes the host's.
#include "Effect.h"
#include "Handlers.h"
#include "HostSuites.h"

#include <cstring>

namespace zqf {

namespace {

// Copies text with its terminating zero into a new host handle, which becomes the host's. Both
// suites are acquired before the allocation, so a suite the host cannot supply fails the command
// without leaving behind a handle that nobody owns. A handle the host cannot allocate is no
// answer: the report stays null and the command says so.
PF_Err newTextHandle(HostSuites& suites, const char* text, PF_Handle* handle) {
    const PF_HandleSuite1* handles = suites.handles();
    const PF_ANSICallbacksSuite1* ansi = suites.ansi();
    const PF_Handle h = handles->host_new_handle(std::strlen(text) + 1);
    if (h == nullptr || *h == nullptr) {
        *handle = nullptr;
        return PF_Err_OUT_OF_MEMORY;
    }
    ansi->strcpy(static_cast<A_char*>(*h), text);
    *handle = h;
    return PF_Err_NONE;
}

}  // namespace

PF_Err GetExternalDependencies(PF_InData* in_data, PF_OutData* /*out_data*/, void* extra) {
    HostSuites suites(in_data);
    if (extra == nullptr) return PF_Err_NONE;
    PF_ExtDependenciesExtra* dependencies = static_cast<PF_ExtDependenciesExtra*>(extra);

    switch (dependencies->check_type) {
    case PF_DepCheckType_ALL_DEPENDENCIES:
        return newTextHandle(suites, effect::strings[StrID_AllDependencies].str,
                             &dependencies->dependencies_strH);
    case PF_DepCheckType_MISSING_DEPENDENCIES:
        // Nothing is missing: the plug-in depends on nothing outside itself.
        dependencies->dependencies_strH = nullptr;
        return PF_Err_NONE;
    default:
        return newTextHandle(suites, effect::strings[StrID_NONE].str,
                             &dependencies->dependencies_strH);
    }
}

}  // namespace zqf
