// What the clamp effect supplies to the framework.
#include "ClampKernel.h"
#include "ClampParams.h"
#include "Effect.h"

namespace zqf {
namespace effect {

extern const int kNumParams = CLAMP_NUM_PARAMS;

extern const RenderKernel kRenderKernel = &ClampKernel;

extern const TableString strings[StrID_NUMTYPES] = {
    {StrID_NONE, ""},
    {StrID_Name, "ZQF Clamp"},
    {StrID_Description, "Clips out of range values."},
    {StrID_AllDependencies, "All Dependencies requested."},
};

}  // namespace effect
}  // namespace zqf
