// The properties of each kind of set the host makes, with their types, element counts, defaults
// and whether the plug-in may write them: the host descriptor, effect descriptors and instances,
// clips, parameters and parameter sets. A plug-in that reads or writes a property its set lacks
// gets kOfxStatErrUnknown, as from a host that does not know it.
#pragma once

#include "PropertySet.h"

#include <string>

namespace zqf {
namespace ofxhost {

// What the host presents itself as: OFX 1.4, filter and general contexts, RGBA, RGB and Alpha,
// 8-bit, 16-bit and float, tiles and multi-resolution, no temporal access, one depth for all
// clips, a render-only host without overlays.
void defineHostDescriptor(PropertySet& set);

// The describe action's descriptor; filePath is the bundle's folder.
void defineEffectDescriptor(PropertySet& set, const std::string& filePath);
// A context descriptor starts as a copy of the descriptor; this adds the context.
void addContext(PropertySet& set, const std::string& context);
// An instance's own properties; descriptor is the describe action's handle.
void defineEffectInstance(PropertySet& set, const std::string& context, void* descriptor,
                          const PropertySet& described);

void defineClipDescriptor(PropertySet& set, const std::string& name);
// Turns a copy of a clip descriptor into a clip instance: the instance's properties added, all
// of them read-only to the plug-in.
void makeClipInstance(PropertySet& set);

void defineParamSet(PropertySet& set);

// How a parameter type holds its value: components of int, double or string, or none (group,
// page, push button). Types the host does not offer (custom, bytes, parametric) are not
// supported.
enum class ValueKind { None, Int, Double, String };
struct ParamShape {
    bool supported;
    ValueKind kind;
    int components;
};
ParamShape paramShape(const std::string& type);

void defineParamDescriptor(PropertySet& set, const std::string& name, const std::string& type);
// Turns a copy of a parameter descriptor into a parameter instance: its type, the instance-only
// properties, and only what the plug-in may change on an instance left writable.
void makeParamInstance(PropertySet& set);

}  // namespace ofxhost
}  // namespace zqf
