// What the soft clip supplies to the framework: its parameter count, its kernel and its texts.
#include "Effect.h"
#include "SoftClipKernel.h"
#include "SoftClipParams.h"

namespace zqf {
namespace effect {

const int kNumParams = SOFT_CLIP_NUM_PARAMS;

const RenderKernel kRenderKernel = SoftClipKernel;

const TableString strings[StrID_NUMTYPES] = {
    {StrID_NONE, ""},
    {StrID_Name, "ZQF Soft Clip"},
    {StrID_Description, "Clips out of range values with a smooth curve."},
    {StrID_AllDependencies, "All Dependencies requested."},
};

}  // namespace effect
}  // namespace zqf
