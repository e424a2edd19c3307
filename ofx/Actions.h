// The actions the plug-ins handle beyond load and unload, one function each. They throw an
// ActionFailure (or whatever the standard library throws) to fail; the main entry turns that into
// a status and a message.
#pragma once

#include "EffectCore.h"
#include "ofxImageEffect.h"

namespace zqf {
namespace ofx {

// The optional mask clip every context has beside "Source" and "Output".
const char* const kMaskClipName = "Mask";

// describe: the effect-wide properties of the plug-in descriptor.
void describe(const EffectCore& core, OfxImageEffectHandle descriptor);
// describeInContext: the clips "Source", "Output" and "Mask", and the parameters.
void describeInContext(const EffectCore& core, OfxImageEffectHandle descriptor);
// getClipPreferences: the output takes the source's components and premultiplication.
OfxStatus getClipPreferences(OfxImageEffectHandle instance, OfxPropertySetHandle outArgs);
// isIdentity: "Source" where the core says the output would equal it, or at mix 0.
OfxStatus isIdentity(const EffectCore& core, OfxImageEffectHandle instance,
                     OfxPropertySetHandle inArgs, OfxPropertySetHandle outArgs);
// render: the render window of "Output" from "Source".
void render(const EffectCore& core, OfxImageEffectHandle instance, OfxPropertySetHandle inArgs);

}  // namespace ofx
}  // namespace zqf
