// The clamp's kernel as the host application's render binds it: its worlds and parameter records
// turned into the clamp's images and settings.
#include "ClampKernel.h"

#include "ClampCore.h"
#include "ClampImage.h"
#include "ClampParams.h"
#include "EffectCore.h"
#include "ParamValues.h"
#include "WorldView.h"

namespace zqf {

void ClampKernel(Bounds band, const PF_LayerDef* input, PF_LayerDef* output, int bitDepth,
                 const PF_ParamDef* params) {
    double values[CLAMP_NUM_PARAMS];
    paramValuesOf(kClampCore, params, values);
    clampImage(band, worldView(input, bitDepth), worldView(output, bitDepth),
               clampSettingsFromValues(values));
}

}  // namespace zqf
