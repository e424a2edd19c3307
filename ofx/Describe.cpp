// What a host learns of a plug-in before it makes an instance: the effect-wide properties, the
// clips and the parameters.
#include "ActionFailure.h"
#include "Actions.h"
#include "HostSuites.h"
#include "ParamDescribe.h"
#include "PluginText.h"
#include "PluginVersion.h"
#include "PropertySet.h"

#include <string>

namespace zqf {
namespace ofx {

namespace {

// Both clips take what the plug-in renders, and tiles of it.
void describeClip(OfxImageEffectHandle descriptor, const char* name) {
    OfxPropertySetHandle handle = nullptr;
    check(hostSuites().imageEffect->clipDefine(descriptor, name, &handle), "clipDefine", name);
    PropertySet clip(handle);
    clip.setStrings(kOfxImageEffectPropSupportedComponents,
                    {kOfxImageComponentRGBA, kOfxImageComponentRGB});
    clip.setInt(kOfxImageEffectPropTemporalClipAccess, 0);
    clip.setInt(kOfxImageEffectPropSupportsTiles, 1);
}

// The mask: optional, and only its alpha is read. Hosts that draw masks feed it single-channel
// images; others may wire any RGBA image to it.
void describeMaskClip(OfxImageEffectHandle descriptor) {
    OfxPropertySetHandle handle = nullptr;
    check(hostSuites().imageEffect->clipDefine(descriptor, kMaskClipName, &handle), "clipDefine",
          kMaskClipName);
    PropertySet clip(handle);
    clip.setStrings(kOfxImageEffectPropSupportedComponents,
                    {kOfxImageComponentAlpha, kOfxImageComponentRGBA});
    clip.setInt(kOfxImageEffectPropTemporalClipAccess, 0);
    clip.setInt(kOfxImageEffectPropSupportsTiles, 1);
    clip.setInt(kOfxImageClipPropOptional, 1);
    clip.setInt(kOfxImageClipPropIsMask, 1);
}

}  // namespace

// Every pixel depends on that pixel alone, so images of any size, offset or tile are fine, and any
// number of renders may run at once. The plug-in splits each render into bands itself.
void describe(const EffectCore& core, OfxImageEffectHandle descriptor) {
    OfxPropertySetHandle handle = nullptr;
    check(hostSuites().imageEffect->getPropertySet(descriptor, &handle), "getPropertySet",
          core.name);
    PropertySet effect(handle);
    effect.setString(kOfxPropLabel, core.name);
    effect.setString(kOfxImageEffectPluginPropGrouping, kPluginGrouping);
    effect.setOptionalInts(kOfxPropVersion, {kMajorVersion, kMinorVersion});
    effect.setOptionalString(kOfxPropVersionLabel, versionLabel().c_str());
    effect.setOptionalString(kOfxPropPluginDescription, pluginDescription(core).c_str());
    effect.setStrings(kOfxImageEffectPropSupportedContexts,
                      {kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral});
    effect.setStrings(kOfxImageEffectPropSupportedPixelDepths,
                      {kOfxBitDepthByte, kOfxBitDepthShort, kOfxBitDepthFloat});
    effect.setInt(kOfxImageEffectPluginPropSingleInstance, 0);
    effect.setString(kOfxImageEffectPluginRenderThreadSafety, kOfxImageEffectRenderFullySafe);
    effect.setInt(kOfxImageEffectPluginPropHostFrameThreading, 0);
    effect.setInt(kOfxImageEffectPropSupportsTiles, 1);
    effect.setInt(kOfxImageEffectPropSupportsMultiResolution, 1);
    effect.setInt(kOfxImageEffectPropTemporalClipAccess, 0);
    effect.setInt(kOfxImageEffectPropSupportsMultipleClipDepths, 0);
}

void describeInContext(const EffectCore& core, OfxImageEffectHandle descriptor) {
    describeClip(descriptor, kOfxImageEffectSimpleSourceClipName);
    describeClip(descriptor, kOfxImageEffectOutputClipName);
    // In the filter context too: its other inputs must be optional, and hosts that can wire one
    // there do.
    describeMaskClip(descriptor);
    defineParams(core, descriptor);
}

}  // namespace ofx
}  // namespace zqf
