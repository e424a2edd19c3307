/*
 * Drives one plug-in instance through its OFX actions: builds each action's argument sets, sends
 * them, and turns the answers into clip properties, regions and statuses. Most actions go through
 * send(), which afterwards checks that the plug-in gave back its images; render() sends its tiles
 * from several threads and makes that check once they have all finished. create() must succeed
 * before any other action, while clips and values may be set earlier. Calls coming back from the
 * plug-in land in fetchImage() and clipRegionOfDefinition(), which answer from the state the
 * action methods leave behind: the connected images, the output of the running render, its scale
 * and the last region of definition.
 */
#include "Instance.h"

#include "OfxHostError.h"
#include "Plugin.h"
#include "TestHost.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace zqf {
namespace ofxhost {
namespace {

using Ints = std::vector<int>;
using Doubles = std::vector<double>;
using Strings = std::vector<std::string>;

// In-arguments are defined with R and out-arguments with W, so a plug-in that writes to its
// in-arguments is writing read-only properties.
constexpr Access R = Access::ReadOnly;
constexpr Access W = Access::Writable;

const std::string kSource = kOfxImageEffectSimpleSourceClipName;
const std::string kOutput = kOfxImageEffectOutputClipName;

// kOfxStatReplyDefault counts as success here because the plug-in then leaves the action to the
// host's defaults, which the out-arguments already hold. create(), render() and
// getRegionOfDefinition() compare with kOfxStatOK alone instead.
bool answered(OfxStatus status) { return status == kOfxStatOK || status == kOfxStatReplyDefault; }

Doubles corners(const OfxRectD& r) { return {r.x1, r.y1, r.x2, r.y2}; }
Ints corners(const OfxRectI& r) { return {r.x1, r.y1, r.x2, r.y2}; }
// at() throws std::out_of_range when fewer than four values are given, rather than reading past
// the end.
OfxRectD rectangle(const Doubles& d) { return {d.at(0), d.at(1), d.at(2), d.at(3)}; }

// The clip's image properties as the image gives them, or those of an unconnected clip.
void describeClipImage(PropertySet& clip, const HostImage* image) {
    // Stands in for a missing image, so that an unconnected clip has the same set of properties
    // with the "none" depth and components, and a pixel aspect ratio of 1 from ImageSpec's
    // default.
    ImageSpec none(kOfxBitDepthNone, kOfxImageComponentNone);
    none.premultiplication = kOfxImageOpaque;
    const ImageSpec& spec = image ? image->spec() : none;
    clip.setInt(kOfxImageClipPropConnected, image ? 1 : 0);
    clip.setString(kOfxImageEffectPropPixelDepth, spec.depth);
    clip.setString(kOfxImageEffectPropComponents, spec.components);
    // The unmapped pair keeps what the image really holds. getClipPreferences() may overwrite the
    // mapped pair above, and compares the plug-in's wishes with these two to notice a conversion.
    clip.setString(kOfxImageClipPropUnmappedPixelDepth, spec.depth);
    clip.setString(kOfxImageClipPropUnmappedComponents, spec.components);
    clip.setString(kOfxImageEffectPropPreMultiplication, spec.premultiplication);
    clip.setDouble(kOfxImagePropPixelAspectRatio, spec.pixelAspectRatio);
}

// The in-arguments every render-related action shares.
PropertySet renderArguments(const char* what, const RenderOptions& options,
                            const OfxRectI& window) {
    // Callers add what their own action needs: isIdentity() sends the set as it is, while
    // renderTile() adds the render status and quality properties.
    PropertySet in(what);
    in.define(kOfxPropTime, Doubles{options.time}, R);
    in.define(kOfxImageEffectPropFieldToRender, Strings{options.field}, R);
    in.define(kOfxImageEffectPropRenderWindow, corners(window), R);
    in.define(kOfxImageEffectPropRenderScale, Doubles{options.renderScale.x, options.renderScale.y},
              R);
    return in;
}

// The frame step is fixed at 1 and the sequential status at 0; interactive goes into both the
// general flag and the render status, so the two cannot disagree.
PropertySet sequenceArguments(const char* what, double first, double last, OfxPointD scale,
                              int interactive) {
    PropertySet in(what);
    in.define(kOfxImageEffectPropFrameRange, Doubles{first, last}, R);
    in.define(kOfxImageEffectPropFrameStep, Doubles{1}, R);
    in.define(kOfxPropIsInteractive, Ints{interactive}, R);
    in.define(kOfxImageEffectPropRenderScale, Doubles{scale.x, scale.y}, R);
    in.define(kOfxImageEffectPropSequentialRenderStatus, Ints{0}, R);
    in.define(kOfxImageEffectPropInteractiveRenderStatus, Ints{interactive}, R);
    return in;
}

}  // namespace

// Tiles come row by row from y1 upwards, each row from x1 to x2. They cover the window without gap
// or overlap, because a tile's far edge and its neighbour's near edge are the same cut() of the
// same index.
std::vector<OfxRectI> splitIntoTiles(const OfxRectI& window, int columns, int rows) {
    if (columns < 1 || rows < 1) {
        throw OfxHostError("no tiling into " + std::to_string(columns) + " x " +
                           std::to_string(rows));
    }
    // In 64 bits: a window may span the whole of int's range, or run backwards.
    const auto cut = [](int from, int to, int parts, int i) {
        // Multiplying before dividing spreads the remainder: 0 to 10 in 3 parts is cut at 0, 3, 6
        // and 10. With more parts than pixels some tiles are empty: 0 to 2 in 4 parts is cut at 0,
        // 0, 1, 1 and 2.
        return static_cast<int>(from + (static_cast<long long>(to) - from) * i / parts);
    };
    std::vector<OfxRectI> tiles;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            tiles.push_back({cut(window.x1, window.x2, columns, c),
                             cut(window.y1, window.y2, rows, r),
                             cut(window.x1, window.x2, columns, c + 1),
                             cut(window.y1, window.y2, rows, r + 1)});
        }
    }
    return tiles;
}

bool ChangeStatus::ok() const { return answered(begin) && answered(changed) && answered(end); }

// Sends nothing to the plug-in; that is left to create(). The source is connected here already, so
// the plug-in finds its clips described when it handles createInstance. The thread safety is read
// once, from the context descriptor, and decides the locking in renderTile().
Instance::Instance(Plugin& plugin, const std::string& context, HostImage* source)
    : plugin_(plugin),
      effect_(
          std::make_unique<Effect>(plugin.contextDescriptor(context), plugin.descriptor(), *this)),
      renderThreadSafety_(plugin.contextDescriptor(context).properties().getString(
          kOfxImageEffectPluginRenderThreadSafety)) {
    connectSource(source);
}

Instance::~Instance() {
    if (created_) {
        destroy();
    }
    // Runs for an instance that was never created too: the host files images under this pointer,
    // which is about to become invalid.
    host().dropImages(this);
}

TestHost& Instance::host() const { return plugin_.host(); }

void Instance::requireCreated(const char* action) const {
    if (!created_) {
        throw OfxHostError(std::string(action) +
                           " is sent only to an instance that was created and not destroyed");
    }
}

// For actions sent from one thread at a time. The image check afterwards covers the whole
// instance, so it would also take images that another action still running on this instance is
// using.
OfxStatus Instance::send(const char* action, const PropertySet* inArgs, PropertySet* outArgs) {
    const OfxStatus status = plugin_.send(action, effect_->handle(), inArgs, outArgs, "instance");
    checkImagesReleased(action);
    return status;
}

void Instance::checkImagesReleased(const char* action) {
    // Dropping and counting are one step, so an image kept too long is reported against the action
    // just sent and not again after the next one.
    if (const std::size_t kept = host().dropImages(this)) {
        host().violation(std::to_string(kept) + " image(s) fetched in " + action + " not released");
    }
}

OfxStatus Instance::create() {
    if (created_) {
        throw OfxHostError("the instance was created already");
    }
    const OfxStatus status = send(kOfxActionCreateInstance, nullptr, nullptr);
    // With any other answer created_ stays false: requireCreated() then refuses further actions,
    // the destructor sends no destroyInstance, and create() may be tried again.
    created_ = status == kOfxStatOK;
    return status;
}

OfxStatus Instance::destroy() {
    if (!created_) {
        throw OfxHostError("destroyInstance follows only a successful createInstance");
    }
    // Cleared before the action is sent, so that whatever the plug-in answers, the destructor does
    // not send destroyInstance a second time.
    created_ = false;
    return send(kOfxActionDestroyInstance, nullptr, nullptr);
}

void Instance::connectSource(HostImage* source) {
    // The pointer is borrowed: the image must outlive its connection, since later fetches and
    // region queries read through it. Null disconnects the clip.
    source_ = source;
    if (Clip* clip = effect_->findClip(kSource)) {
        describeClipImage(clip->properties(), source);
    }
    // The output has no image outside a render, so it takes the source's format until
    // getClipPreferences() applies the plug-in's choice. Connecting a source again resets that
    // choice, so the preferences have to be asked for anew. The output counts as connected even
    // without a source.
    if (Clip* clip = effect_->findClip(kOutput)) {
        describeClipImage(clip->properties(), source);
        clip->properties().setInt(kOfxImageClipPropConnected, 1);
    }
}

void Instance::connectClip(const std::string& name, HostImage* image) {
    if (name == kSource) return connectSource(image);
    // Output is treated like an unknown name, since its image comes from render() and not from a
    // connection.
    Clip* clip = name == kOutput ? nullptr : effect_->findClip(name);
    if (!clip) {
        throw OfxHostError("the " + effect_->context() + " context has no input clip " + name);
    }
    describeClipImage(clip->properties(), image);
    // A null image is stored as well; fetchImage() then finds the entry but has nothing to serve.
    // Render threads read this map without a lock, so clips must not be connected during a render.
    inputs_[name] = image;
}

ChangeStatus Instance::setValue(const std::string& name, double value, OfxTime time) {
    return setValues(name, {value}, time);
}

ChangeStatus Instance::setValues(const std::string& name, const std::vector<double>& values,
                                 OfxTime time) {
    // The value is stored before the plug-in hears of the change, so that it reads the new one
    // while handling instanceChanged.
    effect_->params().param(name).setNumbers(values);
    return changed(name, time);
}

ChangeStatus Instance::setText(const std::string& name, const std::string& text, OfxTime time) {
    effect_->params().param(name).setText(text);
    return changed(name, time);
}

ChangeStatus Instance::changed(const std::string& name, OfxTime time) {
    // Before createInstance, or after destroyInstance, the plug-in has no instance to notify. The
    // value is set all the same and the change reported as accepted, which lets a test prepare
    // parameters before create().
    if (!created_) {
        return {kOfxStatOK, kOfxStatOK, kOfxStatOK};
    }
    setTime(time);
    PropertySet reason("instance change in-arguments");
    reason.define(kOfxPropChangeReason, Strings{kOfxChangeUserEdited}, R);
    // Copies the change reason into the set for instanceChanged; the begin and end actions get the
    // reason alone.
    PropertySet in(reason, "instanceChanged in-arguments");
    in.define(kOfxPropType, Strings{kOfxTypeParameter}, R);
    in.define(kOfxPropName, Strings{name}, R);
    in.define(kOfxPropTime, Doubles{time}, R);
    in.define(kOfxImageEffectPropRenderScale, Doubles{1, 1}, R);
    ChangeStatus result;
    // All three actions are sent whatever the earlier ones answer, so begin and end stay paired;
    // ChangeStatus keeps each answer for the caller to judge.
    result.begin = send(kOfxActionBeginInstanceChanged, &reason, nullptr);
    result.changed = send(kOfxActionInstanceChanged, &in, nullptr);
    result.end = send(kOfxActionEndInstanceChanged, &reason, nullptr);
    return result;
}

OfxStatus Instance::getClipPreferences() {
    requireCreated(kOfxImageEffectActionGetClipPreferences);
    // On the heap because lastOutArgs_ takes the set over at the end, so it can be inspected after
    // the action.
    auto out = std::make_unique<PropertySet>("getClipPreferences out-arguments");
    std::vector<Clip*> clips;
    for (const std::string& name : effect_->clipNames()) {
        Clip& clip = effect_->clip(name);
        const PropertySet& p = clip.properties();
        // An unconnected clip gets no preference properties, and is left out of the clips that are
        // updated from the answer.
        if (!p.getInt(kOfxImageClipPropConnected)) {
            continue;
        }
        clips.push_back(&clip);
        // Each property starts with the clip's present value, so a plug-in that sets nothing, or
        // replies default, leaves the clip as it was.
        out->define("OfxImageClipPropComponents_" + name,
                    Strings{p.getString(kOfxImageEffectPropComponents)}, W);
        out->define("OfxImageClipPropDepth_" + name,
                    Strings{p.getString(kOfxImageEffectPropPixelDepth)}, W);
        out->define("OfxImageClipPropPAR_" + name,
                    Doubles{p.getDouble(kOfxImagePropPixelAspectRatio)}, W);
    }
    out->define(kOfxImageEffectPropFrameRate, Doubles{24}, W);
    out->define(kOfxImageClipPropFieldOrder, Strings{kOfxImageFieldNone}, W);
    // The proposal for the output: the source image's own premultiplication, or opaque without a
    // source.
    out->define(kOfxImageEffectPropPreMultiplication,
                Strings{source_ ? source_->spec().premultiplication : kOfxImageOpaque}, W);
    out->define(kOfxImageClipPropContinuousSamples, Ints{0}, W);
    out->define(kOfxImageEffectFrameVarying, Ints{0}, W);

    const OfxStatus status = send(kOfxImageEffectActionGetClipPreferences, nullptr, out.get());
    // After a failure the clips keep their earlier properties, though the out-arguments are still
    // stored below.
    if (answered(status)) {
        for (Clip* clip : clips) {
            PropertySet& p = clip->properties();
            const std::string depth = out->getString("OfxImageClipPropDepth_" + clip->name());
            const std::string components =
                out->getString("OfxImageClipPropComponents_" + clip->name());
            // An input must stay in the format its image has, because fetchImage() hands out the
            // stored pixels unconverted. The output is exempt: the plug-in may choose its format.
            if (clip->name() != kOutput &&
                (depth != p.getString(kOfxImageClipPropUnmappedPixelDepth) ||
                 components != p.getString(kOfxImageClipPropUnmappedComponents))) {
                host().violation("clip preferences ask " + clip->name() + " for " + depth + " " +
                                 components + ", which the test host cannot convert to");
            }
            p.setString(kOfxImageEffectPropPixelDepth, depth);
            p.setString(kOfxImageEffectPropComponents, components);
            p.setDouble(kOfxImagePropPixelAspectRatio,
                        out->getDouble("OfxImageClipPropPAR_" + clip->name()));
            // The premultiplication answer describes the output alone; inputs keep that of their
            // images.
            if (clip->name() == kOutput) {
                p.setString(kOfxImageEffectPropPreMultiplication,
                            out->getString(kOfxImageEffectPropPreMultiplication));
            }
        }
        Clip* source = effect_->findClip(kSource);
        Clip* output = effect_->findClip(kOutput);
        // Compared only after the loop has updated both clips, so it is the newly agreed depths
        // that must match. A host that declares support for multiple clip depths skips the rule.
        if (source && output && source->properties().getInt(kOfxImageClipPropConnected) &&
            !host().properties().getInt(kOfxImageEffectPropSupportsMultipleClipDepths) &&
            source->properties().getString(kOfxImageEffectPropPixelDepth) !=
                output->properties().getString(kOfxImageEffectPropPixelDepth)) {
            host().violation("clip preferences give Source and Output different depths");
        }
    }
    lastOutArgs_ = std::move(out);
    return status;
}

OfxRectD Instance::sourceRegionOfDefinition() const {
    if (!source_) {
        return {0, 0, 0, 0};
    }
    const OfxRectI& b = source_->bounds();
    const double par = source_->spec().pixelAspectRatio;
    // Bounds are in pixels and regions in canonical coordinates, where x is stretched by the pixel
    // aspect ratio and y is not: x from 0 to 100 at a ratio of 1.5 becomes 0 to 150.
    return {b.x1 * par, static_cast<double>(b.y1), b.x2 * par, static_cast<double>(b.y2)};
}

OfxStatus Instance::getRegionOfDefinition(OfxTime time, OfxRectD& rod, OfxPointD renderScale) {
    requireCreated(kOfxImageEffectActionGetRegionOfDefinition);
    setTime(time);
    PropertySet in("getRegionOfDefinition in-arguments");
    in.define(kOfxPropTime, Doubles{time}, R);
    in.define(kOfxImageEffectPropRenderScale, Doubles{renderScale.x, renderScale.y}, R);
    auto out = std::make_unique<PropertySet>("getRegionOfDefinition out-arguments");
    out->define(kOfxImageEffectPropRegionOfDefinition, corners(sourceRegionOfDefinition()), W);
    const OfxStatus status = send(kOfxImageEffectActionGetRegionOfDefinition, &in, out.get());
    // Only kOfxStatOK makes the plug-in's rectangle count. A default reply or a failure gives the
    // source's region, even if the plug-in wrote something into the out-arguments.
    rod = status == kOfxStatOK ? rectangle(out->doubles(kOfxImageEffectPropRegionOfDefinition))
                               : sourceRegionOfDefinition();
    // Remembered for clipRegionOfDefinition(). It is not tied to a time or scale: the latest
    // answer holds until the next call, and one that is not kOfxStatOK puts the output back on the
    // source's region.
    hasRegionOfDefinition_ = status == kOfxStatOK;
    regionOfDefinition_ = rod;
    lastOutArgs_ = std::move(out);
    return status;
}

OfxStatus Instance::getRegionsOfInterest(OfxTime time, const OfxRectD& region,
                                         std::map<std::string, OfxRectD>& rois,
                                         OfxPointD renderScale) {
    requireCreated(kOfxImageEffectActionGetRegionsOfInterest);
    setTime(time);
    PropertySet in("getRegionsOfInterest in-arguments");
    in.define(kOfxPropTime, Doubles{time}, R);
    in.define(kOfxImageEffectPropRenderScale, Doubles{renderScale.x, renderScale.y}, R);
    in.define(kOfxImageEffectPropRegionOfInterest, corners(region), R);
    auto out = std::make_unique<PropertySet>("getRegionsOfInterest out-arguments");
    std::vector<std::string> inputs;
    for (const std::string& name : effect_->clipNames()) {
        if (name != kOutput) {
            inputs.push_back(name);
            // Every input, connected or not, starts with the region asked for, which is the answer
            // when the plug-in sets nothing.
            out->define("OfxImageClipPropRoI_" + name, corners(region), W);
        }
    }
    const OfxStatus status = send(kOfxImageEffectActionGetRegionsOfInterest, &in, out.get());
    // Entries from an earlier call are removed, so the map holds just this context's inputs. It is
    // filled whatever the status, which the caller has to check before relying on it.
    rois.clear();
    for (const std::string& name : inputs) {
        rois[name] = rectangle(out->doubles("OfxImageClipPropRoI_" + name));
    }
    lastOutArgs_ = std::move(out);
    return status;
}

OfxStatus Instance::isIdentity(const RenderOptions& options, IdentityAnswer& answer) {
    requireCreated(kOfxImageEffectActionIsIdentity);
    setTime(options.time);
    // Asks about the whole window; options.tiles plays no part here.
    const PropertySet in = renderArguments("isIdentity in-arguments", options, options.window);
    auto out = std::make_unique<PropertySet>("isIdentity out-arguments");
    out->define(kOfxPropName, Strings{""}, W);
    out->define(kOfxPropTime, Doubles{options.time}, W);
    const OfxStatus status = send(kOfxImageEffectActionIsIdentity, &in, out.get());
    // Read back on every status, so the answer means something only together with the returned
    // one.
    answer.clip = out->getString(kOfxPropName);
    answer.time = out->getDouble(kOfxPropTime);
    lastOutArgs_ = std::move(out);
    return status;
}

OfxStatus Instance::beginSequenceRender(double firstFrame, double lastFrame, OfxPointD renderScale,
                                        int interactive) {
    requireCreated(kOfxImageEffectActionBeginSequenceRender);
    PropertySet in = sequenceArguments("beginSequenceRender in-arguments", firstFrame, lastFrame,
                                       renderScale, interactive);
    in.define(kOfxImageEffectPropNoSpatialAwareness, Strings{"false"}, R);
    return send(kOfxImageEffectActionBeginSequenceRender, &in, nullptr);
}

OfxStatus Instance::endSequenceRender(double firstFrame, double lastFrame, OfxPointD renderScale,
                                      int interactive) {
    requireCreated(kOfxImageEffectActionEndSequenceRender);
    const PropertySet in = sequenceArguments("endSequenceRender in-arguments", firstFrame,
                                             lastFrame, renderScale, interactive);
    return send(kOfxImageEffectActionEndSequenceRender, &in, nullptr);
}

// Sends only the render action; renderFrame() adds the sequence actions around it. An empty tile
// list means one tile, the window, so there is at least one tile below.
OfxStatus Instance::render(const RenderOptions& options, HostImage& output) {
    requireCreated(kOfxImageEffectActionRender);
    setTime(options.time);
    const std::vector<OfxRectI> tiles =
        options.tiles.empty() ? std::vector<OfxRectI>{options.window} : options.tiles;
    // Gives the image a new unique identifier before the plug-in can fetch it, so that anything
    // cached under the old one no longer matches.
    output.touch();
    // Set for the duration of the render alone: a plug-in that fetches the Output clip in another
    // action gets kOfxStatFailed. Both members are written before any thread starts, so the
    // threads can read them without a lock.
    output_ = &output;
    renderScale_ = options.renderScale;
    // Needs no lock: the counter below gives each index to one thread, which alone writes that
    // element, and the results are read after the join.
    std::vector<OfxStatus> statuses(tiles.size(), kOfxStatOK);
    std::atomic<std::size_t> next{0};
    // What a tile throws (the host refusing a call the plug-in made), or a thread that cannot be
    // started, is thrown from here once every thread of the pool has finished: never out of one
    // of them, nor past one still running.
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto fail = [&] {
        const std::lock_guard<std::mutex> lock(failureMutex);
        // The first failure is kept and later ones are discarded. Moving the counter to the end
        // stops further tiles from being claimed, while those already running finish.
        if (!failure) failure = std::current_exception();
        next = tiles.size();
    };
    const auto work = [&] {
        try {
            // Opened inside work() so that each thread, the calling one included, has a scope of
            // its own.
            TestHost::Scope scope(host());
            for (std::size_t i = next++; i < tiles.size(); i = next++) {
                statuses[i] = renderTile(options, tiles[i]);
            }
        } catch (...) {
            fail();
        }
    };
    // At least one thread and no more than there are tiles: 0 asked for gives 1, and 8 asked for
    // with 3 tiles gives 3, two from the pool and the calling thread.
    const std::size_t threads = std::min<std::size_t>(std::max(1u, options.threads), tiles.size());
    std::vector<std::thread> pool;
    try {
        for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    } catch (...) {
        // Catching here matters because destroying a std::thread that was not joined ends the
        // process; the threads already started are still joined below.
        fail();
    }
    work();
    for (std::thread& t : pool) t.join();
    output_ = nullptr;
    if (failure) std::rethrow_exception(failure);
    // Waits until the pool is joined, as the check drops every image of the instance, including
    // those another tile would still be reading or writing.
    checkImagesReleased(kOfxImageEffectActionRender);
    // With several failed tiles the one earliest in the list decides, not the one that failed
    // first, so the result does not depend on thread timing.
    for (OfxStatus status : statuses) {
        if (status != kOfxStatOK) {
            return status;
        }
    }
    return kOfxStatOK;
}

// Runs on several threads at once, so it calls the plug-in directly instead of through send(),
// whose image check would take the other tiles' images away.
OfxStatus Instance::renderTile(const RenderOptions& options, const OfxRectI& window) {
    PropertySet in = renderArguments("render in-arguments", options, window);
    in.define(kOfxImageEffectPropSequentialRenderStatus, Ints{options.sequentialRenderStatus}, R);
    in.define(kOfxImageEffectPropInteractiveRenderStatus, Ints{options.interactiveRenderStatus}, R);
    in.define(kOfxImageEffectPropRenderQualityDraft, Ints{options.renderQualityDraft}, R);
    in.define(kOfxImageEffectPropNoSpatialAwareness, Strings{"false"}, R);
    std::unique_lock<std::mutex> serialised;
    // An unsafe plug-in gets one render at a time across all its instances, through the plug-in's
    // mutex. Any value other than fully safe gets one at a time for this instance. Fully safe
    // takes no lock, so tiles truly overlap. The lock is held until the action has returned.
    if (renderThreadSafety_ == kOfxImageEffectRenderUnsafe) {
        serialised = std::unique_lock<std::mutex>(plugin_.renderMutex());
    } else if (renderThreadSafety_ != kOfxImageEffectRenderFullySafe) {
        serialised = std::unique_lock<std::mutex>(renderMutex_);
    }
    return plugin_.send(kOfxImageEffectActionRender, effect_->handle(), &in, nullptr, "instance");
}

OfxStatus Instance::renderFrame(const RenderOptions& options, HostImage& output) {
    const OfxStatus begin = beginSequenceRender(options.time, options.time, options.renderScale, 0);
    if (!answered(begin)) {
        return begin;
    }
    const OfxStatus rendered = render(options, output);
    // Sent even when the render answered with an error, to close the sequence that was begun. The
    // render's error takes precedence over the end action's.
    const OfxStatus end = endSequenceRender(options.time, options.time, options.renderScale, 0);
    return rendered != kOfxStatOK ? rendered : answered(end) ? kOfxStatOK : end;
}

// Answers clipGetImage with a new property set describing the held pixels, which are not copied.
// Faults alter what the set claims, not the image itself. The host keeps the set under this
// instance, which is how dropImages() finds it later.
OfxStatus Instance::fetchImage(const Clip& clip, OfxTime time, OfxPropertySetHandle* image) {
    if (!image) {
        return kOfxStatErrValue;
    }
    *image = nullptr;
    const bool isSource = clip.name() == kSource;
    const bool isOutput = clip.name() == kOutput;
    const auto input = inputs_.find(clip.name());
    HostImage* held = isSource                 ? source_
                      : isOutput               ? output_
                      : input != inputs_.end() ? input->second
                                               : nullptr;
    static const ImageFault none;
    const ImageFault& fault = isSource                ? host().faults.source
                              : isOutput              ? host().faults.output
                              : clip.name() == "Mask" ? host().faults.mask
                                                      : none;
    const bool served = held && !fault.fails;
    // Recorded before the outcome is returned, so the log shows refused requests too.
    host().recordImageRequest({clip.name(), time, served});
    if (!served) {
        return kOfxStatFailed;
    }
    OfxRectI bounds = held->bounds();
    if (fault.cropped) {
        const OfxRectI& c = fault.croppedBounds;
        // The crop may touch the image's edges but must have an area. A bad one is the test's own
        // mistake; it is logged as a violation so that it does not pass for an injected failure.
        if (c.x1 < bounds.x1 || c.y1 < bounds.y1 || c.x2 > bounds.x2 || c.y2 > bounds.y2 ||
            c.x1 >= c.x2 || c.y1 >= c.y2) {
            host().violation("the test's cropped bounds are not inside the " + clip.name() +
                             " image");
            return kOfxStatFailed;
        }
        bounds = c;
    }
    const ImageSpec& spec = held->spec();
    auto p = std::make_unique<PropertySet>(clip.name() + " image");
    p->define(kOfxPropType, Strings{kOfxTypeImage}, R);
    // Without a crop data() is used and not pixel(), since pixel() throws outside the bounds and
    // an image of no width or height has no bottom-left pixel.
    p->define(kOfxImagePropData,
              std::vector<void*>{fault.cropped ? held->pixel(bounds.x1, bounds.y1) : held->data()},
              R);
    p->define(kOfxImagePropBounds, corners(bounds), R);
    p->define(kOfxImagePropRegionOfDefinition, corners(held->bounds()), R);
    // A crop keeps the full image's row distance, because its rows still lie that far apart in
    // memory: 10 columns cut from an unpadded 100-pixel byte RGBA image remain 400 bytes apart.
    p->define(kOfxImagePropRowBytes, Ints{fault.wrongRowBytes ? fault.rowBytes : held->rowBytes()},
              R);
    p->define(kOfxImageEffectPropPixelDepth,
              Strings{fault.depth.empty() ? spec.depth : fault.depth}, R);
    p->define(kOfxImageEffectPropComponents,
              Strings{fault.components.empty() ? spec.components : fault.components}, R);
    // By default the image repeats what its clip says, which for the output may be the plug-in's
    // own preference.
    if (fault.premultiplication != "-") {
        p->define(kOfxImageEffectPropPreMultiplication,
                  Strings{fault.premultiplication.empty()
                              ? clip.properties().getString(kOfxImageEffectPropPreMultiplication)
                              : fault.premultiplication},
                  R);
    }
    p->define(kOfxImagePropPixelAspectRatio, Doubles{spec.pixelAspectRatio}, R);
    // Only x is tested: the default of 0 means the image has no scale of its own and takes that of
    // the latest render.
    const OfxPointD scale = spec.renderScale.x > 0 ? spec.renderScale : renderScale_;
    p->define(kOfxImageEffectPropRenderScale, Doubles{scale.x, scale.y}, R);
    p->define(kOfxImagePropField, Strings{kOfxImageFieldNone}, R);
    p->define(kOfxImagePropUniqueIdentifier, Strings{held->uniqueIdentifier()}, R);
    *image = host().keepImage(std::move(p), this);
    return kOfxStatOK;
}

// The plug-in's own region applies to the output alone. Every input, the mask among them, is given
// the source's region, not one from its own image.
OfxStatus Instance::clipRegionOfDefinition(const Clip& clip, OfxRectD* rod) const {
    if (!rod) {
        return kOfxStatErrValue;
    }
    *rod = clip.name() == kOutput && hasRegionOfDefinition_ ? regionOfDefinition_
                                                            : sourceRegionOfDefinition();
    return kOfxStatOK;
}

void Instance::setTime(OfxTime time) {
    // The lock, taken in time() as well, lets the time be read from another thread while an action
    // sets it.
    std::lock_guard<std::mutex> lock(timeMutex_);
    time_ = time;
}

OfxTime Instance::time() const {
    std::lock_guard<std::mutex> lock(timeMutex_);
    return time_;
}

}  // namespace ofxhost
}  // namespace zqf
