// The actions the plug-ins handle beyond load and unload, one function each. They throw an
// ActionFailure (or whatever the standard library throws) to fail; the main entry turns that into
// a status and a message.
#pragma once

#include "EffectCore.h"
#include "ofxImageEffect.h"

namespace zqf {
namespace ofx {

// describe: the effect-wide properties of the plug-in descriptor.
void describe(const EffectCore& core, OfxImageEffectHandle descriptor);
// describeInContext: the clips "Source" and "Output" and the parameters.
void describeInContext(const EffectCore& core, OfxImageEffectHandle descriptor);
// getClipPreferences: the output takes the source's components and premultiplication.
OfxStatus getClipPreferences(OfxImageEffectHandle instance, OfxPropertySetHandle outArgs);
// isIdentity: "Source" where the core says the output would equal it.
OfxStatus isIdentity(const EffectCore& core, OfxImageEffectHandle instance,
                     OfxPropertySetHandle inArgs, OfxPropertySetHandle outArgs);
// render: the render window of "Output" from "Source".
void render(const EffectCore& core, OfxImageEffectHandle instance, OfxPropertySetHandle inArgs);

}  // namespace ofx
}  // namespace zqf
