/*
 * Builds the three kinds of effect as a chain: the first descriptor is filled from the schemas, a
 * context descriptor copies its properties and parameters, and an instance copies the context
 * descriptor's clips and parameters. A handle is the object's own address, and the Registration
 * lookup turns it back into a pointer. mutex_ guards the clip list of each effect.
 */
#include "Effect.h"

#include "OfxHostError.h"
#include "PropertySchemas.h"

namespace zqf {
namespace ofxhost {

// The label is built from name_, not from the moved-from argument, which works because name_ is
// declared before properties_.
Clip::Clip(Effect& owner, std::string name, PropertySet properties)
    : owner_(owner), name_(std::move(name)), properties_(properties, name_ + " clip") {}

OfxImageClipHandle Clip::handle() const {
    return reinterpret_cast<OfxImageClipHandle>(const_cast<Clip*>(this));
}

Clip* Clip::fromHandle(OfxImageClipHandle handle) { return Registration<Clip>::find(handle); }

Effect::Effect(Plugin& plugin, const std::string& filePath)
    : plugin_(plugin),
      kind_(EffectKind::Descriptor),
      properties_("effect descriptor"),
      params_(*this) {
    defineEffectDescriptor(properties_, filePath);
}

Effect::Effect(const Effect& descriptor, const std::string& context)
    : plugin_(descriptor.plugin_),
      kind_(EffectKind::ContextDescriptor),
      context_(context),
      properties_(descriptor.properties_, context + " descriptor"),
      params_(*this, descriptor.params_, false) {
    addContext(properties_, context);
}

// Properties start afresh here rather than as a copy, while each clip gets its own copy of the
// described properties, turned into instance form. What a plug-in later changes on an instance's
// clip is therefore kept apart from the descriptor's clip.
Effect::Effect(const Effect& contextDescriptor, const Effect& descriptor, Instance& instance)
    : plugin_(contextDescriptor.plugin_),
      kind_(EffectKind::Instance),
      context_(contextDescriptor.context_),
      instance_(&instance),
      properties_("effect instance"),
      params_(*this, contextDescriptor.params_, true) {
    defineEffectInstance(properties_, context_, descriptor.handle(), descriptor.properties_);
    for (const std::string& name : contextDescriptor.clipNames()) {
        PropertySet properties(contextDescriptor.clip(name).properties());
        makeClipInstance(properties);
        clips_.push_back(std::make_unique<Clip>(*this, name, properties));
    }
}

OfxImageEffectHandle Effect::handle() const {
    return reinterpret_cast<OfxImageEffectHandle>(const_cast<Effect*>(this));
}

Effect* Effect::fromHandle(const void* handle) { return Registration<Effect>::find(handle); }

std::string Effect::target() const {
    switch (kind_) {
    case EffectKind::Descriptor:
        return "descriptor";
    case EffectKind::ContextDescriptor:
        return context_ + " descriptor";
    case EffectKind::Instance:
        return "instance";
    }
    return "effect";
}

OfxStatus Effect::defineClip(const char* name, OfxPropertySetHandle* properties) {
    if (!name) {
        return kOfxStatErrValue;
    }
    // A second definition leaves the first clip and the handles to it as they were, and properties
    // is not written.
    if (findClip(name)) {
        return kOfxStatErrExists;
    }
    PropertySet described(std::string(name) + " clip");
    defineClipDescriptor(described, name);
    std::lock_guard<std::mutex> lock(mutex_);
    // The handle given back belongs to the stored clip's set, since described ends with this call.
    // Clips are held by unique_ptr, so their addresses stay put when the vector grows.
    clips_.push_back(std::make_unique<Clip>(*this, name, described));
    if (properties) {
        *properties = clips_.back()->properties().handle();
    }
    return kOfxStatOK;
}

Clip* Effect::findClip(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& c : clips_) {
        if (c->name() == name) {
            return c.get();
        }
    }
    return nullptr;
}

// For callers to whom a missing clip is an error; findClip is for those that can go on without
// one.
Clip& Effect::clip(const std::string& name) const {
    if (Clip* c = findClip(name)) {
        return *c;
    }
    throw OfxHostError(target() + " has no clip " + name);
}

std::vector<std::string> Effect::clipNames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> result;
    for (const auto& c : clips_) result.push_back(c->name());
    return result;
}

}  // namespace ofxhost
}  // namespace zqf
