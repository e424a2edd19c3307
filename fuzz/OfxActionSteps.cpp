/*
 * Takes the plug-ins and their instances through load, describe, creation, queries and destruction
 * in whatever order the input picks. pluginAction updates what the run knows of the last load,
 * newInstance fills a slot, and the remaining steps work on the slot the input names, doing
 * nothing if it is empty. Calls the test host may reject as out of order go through refusable. A
 * failing status ends the run only where OfxFuzzRun::ready says the action had to work.
 */
#include "OfxFuzzSteps.h"
#include "OfxImages.h"

#include <map>
#include <string>
#include <vector>

namespace zqf {
namespace fuzz {
namespace {

using ofxhost::Instance;
using ofxhost::Param;
using ofxhost::ValueKind;

// kOfxStatReplyDefault is how a plug-in leaves an action to the host's default, so it counts as an
// answer, not a failure.
bool answered(OfxStatus status) { return status == kOfxStatOK || status == kOfxStatReplyDefault; }

// An int for a boolean or a choice: its own values, those just outside, and any other.
int intValueFrom(FuzzInput& in) { return intFrom(in, 8, -2, 4); }

ofxhost::RenderOptions renderOptionsFrom(FuzzInput& in) {
    ofxhost::RenderOptions options;
    options.time = in.below(4) == 0 ? doubleFrom(in) : 0;
    // The four edges are independent, so the window may be empty, inverted or reach the ends of
    // int's range.
    options.window = {coordinateFrom(in), coordinateFrom(in), coordinateFrom(in),
                      coordinateFrom(in)};
    if (in.below(4) == 0) options.renderScale = {doubleFrom(in), doubleFrom(in)};
    return options;
}

}  // namespace

void pluginAction(OfxFuzzRun& run, FuzzInput& in) {
    ofxhost::Plugin& plugin = run.plugin(in);
    switch (in.below(5)) {
    case 0:
        // Only a load changes lastLoadOk. An unload shows in ready through the plug-in's loaded()
        // instead.
        run.lastLoadOk = plugin.load() == kOfxStatOK;
        break;
    case 1:
        plugin.describe();
        break;
    case 2: {
        const std::string context = contextFrom(in);
        refusable(run.host, [&] { plugin.describeInContext(context); });
        break;
    }
    case 3: {
        const std::string context = contextFrom(in);
        plugin.describeAgain(context);
        break;
    }
    default:
        plugin.unload();
        break;
    }
}

void newInstance(OfxFuzzRun& run, FuzzInput& in) {
    OfxSlot& slot = run.slots[in.below(kSlots)];
    ofxhost::Plugin& plugin = run.plugin(in);
    const std::string context = contextFrom(in);
    // The old instance goes before the images connected to it, since destroying it after them
    // would leave it with pointers to freed memory.
    slot.instance.reset();
    slot.source.reset();
    slot.mask.reset();
    // About one instance in eight gets no Source and is made with a null image. An input that has
    // run out ends up here too, as its reads yield zero.
    if (in.below(8) != 0) {
        slot.source = std::make_unique<ofxhost::HostImage>(imageSpecFrom(in));
        fillImage(*slot.source, in);
    }
    // If the host refuses, the slot keeps its Source but has no instance, and the steps below are
    // skipped. The next newInstance for the slot frees the image.
    refusable(run.host, [&] {
        slot.instance = std::make_unique<Instance>(plugin, context, slot.source.get());
    });
    // The mask is connected before create(), so the clip is already in place when the plug-in's
    // createInstance runs.
    if (slot.instance && in.below(3) == 0) {
        slot.mask = std::make_unique<ofxhost::HostImage>(maskSpecFrom(in));
        fillImage(*slot.mask, in);
        slot.instance->connectClip("Mask", slot.mask.get());
    }
    // About one in four stays made but not created, which lets later steps try actions on an
    // instance in that state. The call is outside refusable, so a refusal here would end the run.
    if (slot.instance && in.below(4) != 0) slot.instance->create();
}

void instanceLifecycle(OfxFuzzRun& run, FuzzInput& in) {
    OfxSlot& slot = run.slots[in.below(kSlots)];
    if (!slot.instance) return;
    switch (in.below(3)) {
    case 0:
        // This may be a second create, just as the next case may destroy an instance that was
        // never created.
        refusable(run.host, [&] { slot.instance->create(); });
        break;
    case 1:
        refusable(run.host, [&] { slot.instance->destroy(); });
        break;
    default:
        // Only the instance goes. Its images stay in the slot until newInstance replaces them.
        slot.instance.reset();
        break;
    }
}

void setParameter(OfxFuzzRun& run, FuzzInput& in) {
    Instance* instance = run.instance(in);
    if (!instance) return;
    const std::vector<std::string> names = instance->effect().params().names();
    // below cannot take a limit of zero.
    if (names.empty()) return;
    const Param& param =
        instance->effect().params().param(names[in.below(static_cast<unsigned>(names.size()))]);
    const ofxhost::ParamShape& shape = param.shape();
    if (shape.kind != ValueKind::Int && shape.kind != ValueKind::Double) return;
    std::vector<double> values;
    for (int i = 0; i < shape.components; ++i) {
        // Each component is drawn separately, so a NaN can sit beside an ordinary value. Ints pass
        // through double without loss, INT_MIN and INT_MAX included.
        values.push_back(shape.kind == ValueKind::Int ? intValueFrom(in) : doubleFrom(in));
    }
    const double time = in.below(4) == 0 ? doubleFrom(in) : 0;
    instance->setValues(param.name(), values, time);
}

void instanceQuery(OfxFuzzRun& run, FuzzInput& in) {
    Instance* instance = run.instance(in);
    if (!instance) return;
    // Drawn before the choice of query, so these bytes are used up even by a query that ignores
    // the options.
    const ofxhost::RenderOptions options = renderOptionsFrom(in);
    switch (in.below(6)) {
    case 0:
        refusable(run.host, [&] {
            const OfxStatus status = instance->getClipPreferences();
            const ofxhost::HostImage* source = run.sourceOf(*instance);
            // The check fails only if all of this holds: the status is not OK, the instance is
            // ready, it has a Source, and that Source has a declared format. A half-float Source
            // may be refused, an 8-bit RGBA one may not.
            fuzzCheck(status == kOfxStatOK || !run.ready(*instance) || !source ||
                          !declaredFormat(source->spec().depth, source->spec().components),
                      "no clip preferences for a Source the plug-in takes");
        });
        break;
    case 1:
        refusable(run.host, [&] {
            ofxhost::IdentityAnswer answer;
            const OfxStatus status = instance->isIdentity(options, answer);
            // Only kOfxStatOK claims an identity, so the clip name is ignored with any other
            // status.
            fuzzCheck(status != kOfxStatOK || answer.clip == kOfxImageEffectSimpleSourceClipName,
                      "an identity names a clip other than Source");
        });
        break;
    case 2:
        refusable(run.host, [&] {
            // The answer is not looked at: what counts is what the host logs during the call,
            // which checkHostLog reads after the step.
            OfxRectD rod{};
            instance->getRegionOfDefinition(options.time, rod, options.renderScale);
        });
        break;
    case 3:
        refusable(run.host, [&] {
            std::map<std::string, OfxRectD> rois;
            const OfxRectD region = {doubleFrom(in), doubleFrom(in), doubleFrom(in),
                                     doubleFrom(in)};
            instance->getRegionsOfInterest(options.time, region, rois, options.renderScale);
        });
        break;
    case 4:
        // Begin and end are drawn independently, so an end may come without a begin. A ready
        // instance must still answer both.
        refusable(run.host, [&] {
            const OfxStatus status = instance->beginSequenceRender(
                doubleFrom(in), doubleFrom(in), options.renderScale, in.below(2));
            fuzzCheck(answered(status) || !run.ready(*instance), "beginSequenceRender failed");
        });
        break;
    default:
        refusable(run.host, [&] {
            const OfxStatus status = instance->endSequenceRender(doubleFrom(in), doubleFrom(in),
                                                                 options.renderScale, in.below(2));
            fuzzCheck(answered(status) || !run.ready(*instance), "endSequenceRender failed");
        });
        break;
    }
}

}  // namespace fuzz
}  // namespace zqf
