// The module's one export: routes each command to its handler and makes sure no exception ever
// leaves into the host.
#include "Effect.h"
#include "Handlers.h"

#include <boost/thread/exceptions.hpp>
#include <new>

extern "C" PF_EXPORT PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                           PF_ParamDef* params[], PF_LayerDef* output,
                                           void* extra) {
    try {
        // Compared as unsigned, so every selector above the last known one does nothing.
        switch (static_cast<A_u_long>(cmd)) {
        case PF_Cmd_ABOUT:
            return zqf::About(in_data, out_data);
        case PF_Cmd_GLOBAL_SETUP:
            return zqf::GlobalSetup(out_data);
        case PF_Cmd_PARAMS_SETUP:
            return zqf::effect::ParamsSetup(in_data, out_data);
        case PF_Cmd_GET_EXTERNAL_DEPENDENCIES:
            return zqf::GetExternalDependencies(in_data, out_data, extra);
        case PF_Cmd_SMART_PRE_RENDER:
            return zqf::SmartPreRender(in_data, out_data, params, output, extra);
        case PF_Cmd_SMART_RENDER:
            return zqf::SmartRender(in_data, out_data, params, output, extra);
        default:
            return PF_Err_NONE;
        }
    } catch (PF_Err& thrown) {
        return thrown;
    } catch (const std::bad_alloc&) {
        return PF_Err_OUT_OF_MEMORY;
    } catch (const boost::thread_resource_error&) {
        return PF_Err_OUT_OF_MEMORY;
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}
