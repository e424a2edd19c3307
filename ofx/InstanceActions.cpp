// The answers an instance gives about its clips and parameters, without rendering.
#include "ActionFailure.h"
#include "Actions.h"
#include "CompositeParams.h"
#include "HostParamValues.h"
#include "HostSuites.h"
#include "ImageCheck.h"
#include "PropertySet.h"

#include <string>
#include <vector>

namespace zqf {
namespace ofx {

OfxStatus getClipPreferences(OfxImageEffectHandle instance, OfxPropertySetHandle outArgs) {
    OfxImageClipHandle clip = nullptr;
    OfxPropertySetHandle handle = nullptr;
    check(hostSuites().imageEffect->clipGetHandle(instance, kOfxImageEffectSimpleSourceClipName,
                                                  &clip, &handle),
          "clipGetHandle", kOfxImageEffectSimpleSourceClipName);
    const PropertySet source(handle);
    const std::string components = source.getString(kOfxImageEffectPropComponents);
    // An unconnected source (components None) leaves the host's presets as they are.
    if (!isDeclaredComponents(components)) return kOfxStatReplyDefault;
    PropertySet out(outArgs);
    const std::string outputComponents =
        std::string("OfxImageClipPropComponents_") + kOfxImageEffectOutputClipName;
    out.setString(outputComponents.c_str(), components.c_str());
    // The output holds its colour as the source holds it, whichever way "Source Alpha" reads it:
    // it keeps the source's premultiplication.
    out.setString(kOfxImageEffectPropPreMultiplication,
                  source.getString(kOfxImageEffectPropPreMultiplication).c_str());
    return kOfxStatOK;
}

OfxStatus isIdentity(const EffectCore& core, OfxImageEffectHandle instance,
                     OfxPropertySetHandle inArgs, OfxPropertySetHandle outArgs) {
    const OfxTime time = PropertySet(inArgs).getDouble(kOfxPropTime);
    const std::vector<double> values = paramValues(core, instance, time);
    const Composite composite = compositeFromValues(values.data() + core.paramCount, false);
    if (!core.isIdentity(values.data()) && !isIdentityComposite(composite)) {
        return kOfxStatReplyDefault;
    }
    PropertySet(outArgs).setString(kOfxPropName, kOfxImageEffectSimpleSourceClipName);
    return kOfxStatOK;
}

}  // namespace ofx
}  // namespace zqf
