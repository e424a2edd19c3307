// The effects the host hands the plug-in handles to: the describe action's descriptor, one
// descriptor per context (a copy of the first, with the clips the plug-in defines in it), and
// instances (copies of a context descriptor's clips and parameters, with values). Tests read
// what the plug-in declared through them.
#pragma once

#include "Param.h"
#include "PropertySet.h"
#include "Registration.h"

#include <ofxImageEffect.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zqf {
namespace ofxhost {

class Effect;
class Instance;
class Plugin;

class Clip {
public:
    Clip(Effect& owner, std::string name, PropertySet properties);
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    OfxImageClipHandle handle() const;
    static Clip* fromHandle(OfxImageClipHandle handle);

    Effect& owner() const { return owner_; }
    const std::string& name() const { return name_; }
    PropertySet& properties() { return properties_; }
    const PropertySet& properties() const { return properties_; }

private:
    Effect& owner_;
    std::string name_;
    PropertySet properties_;
    Registration<Clip> registration_{this};
};

enum class EffectKind { Descriptor, ContextDescriptor, Instance };

class Effect {
public:
    // The describe action's descriptor; filePath is the bundle's folder.
    Effect(Plugin& plugin, const std::string& filePath);
    // A context descriptor: the descriptor's properties and parameters, no clips yet.
    Effect(const Effect& descriptor, const std::string& context);
    // An instance of a context descriptor, its clips and parameters as instances.
    Effect(const Effect& contextDescriptor, const Effect& descriptor, Instance& instance);
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    OfxImageEffectHandle handle() const;
    static Effect* fromHandle(const void* handle);

    EffectKind kind() const { return kind_; }
    // Empty for the describe action's descriptor.
    const std::string& context() const { return context_; }
    Plugin& plugin() const { return plugin_; }
    // The instance this effect is, or null for descriptors.
    Instance* instance() const { return instance_; }
    // How the host's log names it: "descriptor", "<context> descriptor" or "instance".
    std::string target() const;

    PropertySet& properties() { return properties_; }
    const PropertySet& properties() const { return properties_; }
    ParamSet& params() { return params_; }
    const ParamSet& params() const { return params_; }

    // clipDefine; kOfxStatErrExists for a name already defined, kOfxStatErrValue for no name.
    OfxStatus defineClip(const char* name, OfxPropertySetHandle* properties);
    // The clip, or null; clip() throws OfxHostError when there is none.
    Clip* findClip(const std::string& name) const;
    Clip& clip(const std::string& name) const;
    // In the order they were defined.
    std::vector<std::string> clipNames() const;

private:
    Plugin& plugin_;
    EffectKind kind_;
    std::string context_;
    Instance* instance_ = nullptr;
    PropertySet properties_;
    ParamSet params_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Clip>> clips_;
    Registration<Effect> registration_{this};
};

}  // namespace ofxhost
}  // namespace zqf
