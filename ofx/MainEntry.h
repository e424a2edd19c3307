// The main entry of a plug-in: every action of the host comes through it. No exception leaves it:
// a failure becomes the action's status, with a message through the host's message suite.
#pragma once

#include "EffectCore.h"
#include "ofxCore.h"

namespace zqf {
namespace ofx {

OfxStatus runAction(const EffectCore& core, const char* action, const void* handle,
                    OfxPropertySetHandle inArgs, OfxPropertySetHandle outArgs);

// One main entry per plug-in: the host tells them apart by the entry it calls.
template <const EffectCore& core>
OfxStatus mainEntry(const char* action, const void* handle, OfxPropertySetHandle inArgs,
                    OfxPropertySetHandle outArgs) {
    return runAction(core, action, handle, inArgs, outArgs);
}

}  // namespace ofx
}  // namespace zqf
