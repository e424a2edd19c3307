// The steps an input of the OpenFX fuzzer is made of. Each reads its choices from the input and
// drives ZQF.ofx through the OFX test host as a host does, in orders a host should use and in
// orders it should not but might; each checks what the plug-in promised.
#pragma once

#include "OfxFuzzRun.h"

namespace zqf {
namespace fuzz {

// load, describe, describeInContext (of any context), both again on fresh descriptors, or
// unload, for either plug-in, any number of times in any order.
void pluginAction(OfxFuzzRun& run, FuzzInput& in);
// A new instance in a slot, of either plug-in in any context, over a new Source image or none,
// created or only made; the slot's old instance goes first.
void newInstance(OfxFuzzRun& run, FuzzInput& in);
// createInstance again, destroyInstance, or the instance dropped (destroyed if still created).
void instanceLifecycle(OfxFuzzRun& run, FuzzInput& in);
// Any value of a parameter's type, NaN, infinities and choices out of range included, as a user
// change (or, on an instance not created, a value alone).
void setParameter(OfxFuzzRun& run, FuzzInput& in);
// getClipPreferences, isIdentity, the regions of definition and interest, begin or end of a
// sequence render, with any times, windows and scales.
void instanceQuery(OfxFuzzRun& run, FuzzInput& in);
// Turns the host's faults on and off: missing suites, images failed or claimed otherwise; sets
// the CPU count and the multi-thread suite's pool.
void setFaults(OfxFuzzRun& run, FuzzInput& in);
// A render (or a whole frame) over images of any bounds, depth, components and row layout, in
// tiles on several threads; see OfxRenderStep.cpp for what it checks.
void render(OfxFuzzRun& run, FuzzInput& in);

}  // namespace fuzz
}  // namespace zqf
