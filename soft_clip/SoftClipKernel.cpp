// The soft clip's kernel as the host application's render binds it: its worlds and parameter
// records turned into the soft clip's images and settings.
#include "SoftClipKernel.h"

#include "DefaultFloatEnvironment.h"
#include "EffectCore.h"
#include "ParamValues.h"
#include "SoftClipImage.h"
#include "SoftClipParams.h"
#include "WorldView.h"

namespace zqf {

SoftClipSettings softClipSettingsOf(const PF_ParamDef* params) {
    double values[SOFT_CLIP_NUM_PARAMS];
    paramValuesOf(kSoftClipCore, params, values);
    return softClipSettingsFromValues(values);
}

void SoftClipKernel(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, int bitDepth,
                    const PF_ParamDef* params) {
    // The settings are formed in the default environment too; softClipImage keeps it.
    const DefaultFloatEnvironment environment;
    softClipKernelWith(softClipSettingsOf(params), band, input, output, bitDepth);
}

void softClipKernelWith(const SoftClipSettings& s, Bounds band, const PF_LayerDef* input,
                        PF_LayerDef* output, int bitDepth) {
    softClipImage(band, worldView(input, bitDepth), worldView(output, bitDepth), s);
}

}  // namespace zqf
