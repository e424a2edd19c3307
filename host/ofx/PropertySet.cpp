/*
 * Keeps named, typed lists of values behind an OpenFX property set handle, with two ways in. Host
 * code uses the plain methods, which ignore access rights and throw OfxHostError on a wrong name,
 * type or count; the plug-in's calls go through the plugin methods, which honour access and answer
 * with an OfxStatus instead. Both sides share one list of properties and one mutex, taken by the
 * outer methods and not by find, require or lookUp. A property must be defined before either side
 * can use it, and its type then stays until it is defined again.
 */
#include "PropertySet.h"

#include "OfxHostError.h"

#include <algorithm>

namespace zqf {
namespace ofxhost {
namespace {

// The element type each plug-in call reads or writes, as the property type it needs.
template <class T>
struct ElementOf;
template <>
struct ElementOf<int> {
    using stored = int;
    static constexpr PropertyType type = PropertyType::Int;
};
template <>
struct ElementOf<double> {
    using stored = double;
    static constexpr PropertyType type = PropertyType::Double;
};
// The plug-in hands strings over as const char* and receives them as char*, so there are two
// entries for the one stored type.
template <>
struct ElementOf<const char*> {
    using stored = std::string;
    static constexpr PropertyType type = PropertyType::String;
};
template <>
struct ElementOf<char*> {
    using stored = std::string;
    static constexpr PropertyType type = PropertyType::String;
};
template <>
struct ElementOf<void*> {
    using stored = void*;
    static constexpr PropertyType type = PropertyType::Pointer;
};

template <class T>
typename ElementOf<T>::stored toStored(T value) {
    return value;
}
// A null string from the plug-in is kept as an empty one, as a std::string cannot be built from
// null.
template <>
std::string toStored<const char*>(const char* value) {
    return value ? value : "";
}

template <class T>
T fromStored(const typename ElementOf<T>::stored& value) {
    return value;
}
// Hands out the stored text itself, not a copy. The pointer holds only until the value is changed,
// its property is erased or the set is destroyed, and the cast is there for the C interface, not
// to permit writing.
template <>
char* fromStored<char*>(const std::string& value) {
    return const_cast<char*>(value.c_str());
}

int elementCount(const PropertyValues& values) {
    return std::visit([](const auto& v) { return static_cast<int>(v.size()); }, values);
}

}  // namespace

// The enumerators of PropertyType must stand in the same order as the alternatives of
// PropertyValues, since the variant's index is taken directly as the type.
PropertyType typeOf(const PropertyValues& values) {
    return static_cast<PropertyType>(values.index());
}

const char* typeName(PropertyType type) {
    switch (type) {
    case PropertyType::Int:
        return "int";
    case PropertyType::Double:
        return "double";
    case PropertyType::String:
        return "string";
    case PropertyType::Pointer:
        return "pointer";
    }
    return "unknown";
}

PropertySet::PropertySet(std::string kind) : kind_(std::move(kind)) {}

PropertySet::PropertySet(const PropertySet& other) : PropertySet(other, other.kind_) {}

// The copy takes values, defaults, access and the setByPlugin marks, read under the other set's
// lock. It has its own mutex and handle, so the two sets are independent afterwards.
PropertySet::PropertySet(const PropertySet& other, std::string kind)
    : kind_(std::move(kind)), properties_(other.copyOfProperties()) {}

PropertySet::~PropertySet() = default;

// The handle is this object's address, so it is good only while the set lives at that place. The
// const_cast is needed because the C handle type knows no const.
OfxPropertySetHandle PropertySet::handle() const {
    return reinterpret_cast<OfxPropertySetHandle>(const_cast<PropertySet*>(this));
}

// Looks the handle up among the registered sets instead of casting it back.
PropertySet* PropertySet::fromHandle(OfxPropertySetHandle handle) {
    return Registration<PropertySet>::find(handle);
}

std::vector<std::pair<std::string, PropertySet::Property>> PropertySet::copyOfProperties() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return properties_;
}

// A negative dimension means as many elements as there are defaults: Doubles{0, 0} gives a fixed
// count of 2. With kAnyCount the count is not checked; otherwise the defaults must match the
// dimension, or nothing is defined and OfxHostError is thrown.
void PropertySet::define(const std::string& name, PropertyValues defaults, Access access,
                         int dimension) {
    const int count = elementCount(defaults);
    if (dimension < 0) {
        dimension = count;
    }
    if (dimension != kAnyCount && count != dimension) {
        throw OfxHostError(kind_ + ": " + name + " defined with " + std::to_string(count) +
                           " defaults for " + std::to_string(dimension) + " elements");
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The list goes in twice, as the current values and as what pluginReset restores.
    Property property{defaults, defaults, dimension, access, false};
    for (auto& entry : properties_) {
        if (entry.first == name) {
            // Defining a name again replaces it where it stands, which keeps the order of names()
            // and clears the mark that the plug-in had set it.
            entry.second = std::move(property);
            return;
        }
    }
    properties_.emplace_back(name, std::move(property));
}

// Erasing a name that is not there does nothing, unlike setAccess and set, which throw.
void PropertySet::erase(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    properties_.erase(std::remove_if(properties_.begin(), properties_.end(),
                                     [&](const auto& entry) { return entry.first == name; }),
                      properties_.end());
}

void PropertySet::setAccess(const std::string& name, Access access) {
    std::lock_guard<std::mutex> lock(mutex_);
    require(name).access = access;
}

// The host's own write. It needs the full count for a fixed property, works on read-only ones, and
// leaves both the defaults and the setByPlugin mark alone, so that mark tells the plug-in's writes
// from the host's.
void PropertySet::set(const std::string& name, PropertyValues values) {
    std::lock_guard<std::mutex> lock(mutex_);
    Property& p = require(name, typeOf(values));
    if (p.dimension != kAnyCount && elementCount(values) != p.dimension) {
        throw OfxHostError(kind_ + ": " + name + " holds " + std::to_string(p.dimension) +
                           " elements, not " + std::to_string(elementCount(values)));
    }
    p.values = std::move(values);
}

bool PropertySet::has(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return find(name) != nullptr;
}

PropertyType PropertySet::type(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return typeOf(require(name).values);
}

// The number of elements held now. For a kAnyCount property this changes as the list grows or
// shrinks.
int PropertySet::dimension(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return elementCount(require(name).values);
}

bool PropertySet::setByPlugin(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return require(name).setByPlugin;
}

std::vector<std::string> PropertySet::names() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> result;
    for (const auto& entry : properties_) result.push_back(entry.first);
    return result;
}

// This and the three getters below return copies, so the caller can use the result after the lock
// is gone.
std::vector<int> PropertySet::ints(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::get<std::vector<int>>(require(name, PropertyType::Int).values);
}

std::vector<double> PropertySet::doubles(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::get<std::vector<double>>(require(name, PropertyType::Double).values);
}

std::vector<std::string> PropertySet::strings(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::get<std::vector<std::string>>(require(name, PropertyType::String).values);
}

std::vector<void*> PropertySet::pointers(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::get<std::vector<void*>>(require(name, PropertyType::Pointer).values);
}

namespace {

// Turns an index outside the list into an OfxHostError: a property of two elements has 0 and 1,
// and index 2 throws. An empty list throws for index 0 as well.
template <class T>
T element(const std::vector<T>& values, const std::string& kind, const std::string& name,
          int index) {
    if (index < 0 || index >= static_cast<int>(values.size())) {
        throw OfxHostError(kind + ": " + name + " has no element " + std::to_string(index));
    }
    return values[static_cast<std::size_t>(index)];
}

}  // namespace

// Takes no lock here, because ints() locks for itself and the mutex must not be locked twice by
// one thread. The index is checked against the copy it returned.
int PropertySet::getInt(const std::string& name, int index) const {
    return element(ints(name), kind_, name, index);
}

double PropertySet::getDouble(const std::string& name, int index) const {
    return element(doubles(name), kind_, name, index);
}

std::string PropertySet::getString(const std::string& name, int index) const {
    return element(strings(name), kind_, name, index);
}

void* PropertySet::getPointer(const std::string& name, int index) const {
    return element(pointers(name), kind_, name, index);
}

// The caller must hold the mutex. The pointer is good until a property is added or erased, since
// either may move the entries.
PropertySet::Property* PropertySet::find(const std::string& name) {
    for (auto& entry : properties_) {
        if (entry.first == name) {
            return &entry.second;
        }
    }
    return nullptr;
}

PropertySet::Property& PropertySet::require(const std::string& name) {
    if (Property* p = find(name)) {
        return *p;
    }
    throw OfxHostError(kind_ + " has no property " + name);
}

// The host's strict lookup, with no conversion between types: reading an int property as a double
// throws.
PropertySet::Property& PropertySet::require(const std::string& name, PropertyType type) {
    Property& p = require(name);
    if (typeOf(p.values) != type) {
        throw OfxHostError(kind_ + ": " + name + " is a " + typeName(typeOf(p.values)) +
                           " property, not a " + typeName(type) + " one");
    }
    return p;
}

// The plug-in's counterpart to require, answering by status: no name or a wrong type gives
// kOfxStatErrValue, an unknown name kOfxStatErrUnknown. The result is written only on success, and
// the caller must hold the mutex.
OfxStatus PropertySet::lookUp(const char* name, PropertyType type, Property** found) {
    if (!name) {
        return kOfxStatErrValue;
    }
    Property* p = find(name);
    if (!p) {
        return kOfxStatErrUnknown;
    }
    if (typeOf(p->values) != type) {
        return kOfxStatErrValue;
    }
    *found = p;
    return kOfxStatOK;
}

OfxStatus PropertySet::lookUp(const char* name, PropertyType type, const Property** found) const {
    Property* p = nullptr;
    const OfxStatus status = const_cast<PropertySet*>(this)->lookUp(name, type, &p);
    *found = p;
    return status;
}

template <class T>
OfxStatus PropertySet::pluginSet(const char* name, int index, T value) {
    using Stored = typename ElementOf<T>::stored;
    std::lock_guard<std::mutex> lock(mutex_);
    Property* found = nullptr;
    // kOfxStatOK is 0, so the branch is taken for a failure only.
    if (OfxStatus status = lookUp(name, ElementOf<T>::type, &found)) {
        return status;
    }
    Property& p = *found;
    if (p.access == Access::ReadOnly) {
        return kOfxStatErrValue;
    }
    auto& values = std::get<std::vector<Stored>>(p.values);
    // A fixed property refuses an index at or past its dimension, while a kAnyCount one refuses
    // only negative indices.
    if (index < 0 || (p.dimension != kAnyCount && index >= p.dimension)) {
        return kOfxStatErrBadIndex;
    }
    if (index >= static_cast<int>(values.size())) {
        // Writing past the end fills the gap with blank elements: index 2 on an empty string list
        // makes three, of which 0 and 1 are "".
        values.resize(static_cast<std::size_t>(index) + 1);
    }
    values[static_cast<std::size_t>(index)] = toStored(value);
    // Marked even when the value written equals the default, so the host can tell a choice from
    // silence.
    p.setByPlugin = true;
    return kOfxStatOK;
}

template <class T>
OfxStatus PropertySet::pluginSetN(const char* name, int count, const T* values) {
    using Stored = typename ElementOf<T>::stored;
    std::lock_guard<std::mutex> lock(mutex_);
    Property* found = nullptr;
    if (OfxStatus status = lookUp(name, ElementOf<T>::type, &found)) {
        return status;
    }
    Property& p = *found;
    // A null array is accepted with a count of 0, as nothing is read from it then.
    if (p.access == Access::ReadOnly || (count > 0 && !values)) {
        return kOfxStatErrValue;
    }
    // A fixed property may be written in part. One value for a property of two elements replaces
    // the first and leaves the second as it was.
    if (count < 0 || (p.dimension != kAnyCount && count > p.dimension)) {
        return kOfxStatErrBadIndex;
    }
    auto& stored = std::get<std::vector<Stored>>(p.values);
    if (p.dimension == kAnyCount) {
        // A kAnyCount list takes exactly the new length, so writing two values over five leaves
        // two, and a count of 0 empties it.
        stored.resize(static_cast<std::size_t>(count));
    }
    for (int i = 0; i < count; ++i) stored[static_cast<std::size_t>(i)] = toStored(values[i]);
    p.setByPlugin = true;
    return kOfxStatOK;
}

template <class T>
OfxStatus PropertySet::pluginGet(const char* name, int index, T* value) const {
    using Stored = typename ElementOf<T>::stored;
    std::lock_guard<std::mutex> lock(mutex_);
    const Property* found = nullptr;
    if (OfxStatus status = lookUp(name, ElementOf<T>::type, &found)) {
        return status;
    }
    if (!value) {
        return kOfxStatErrValue;
    }
    const auto& values = std::get<std::vector<Stored>>(found->values);
    // Reading goes by the elements present, so it never lengthens a list as pluginSet can.
    if (index < 0 || index >= static_cast<int>(values.size())) {
        return kOfxStatErrBadIndex;
    }
    *value = fromStored<T>(values[static_cast<std::size_t>(index)]);
    return kOfxStatOK;
}

template <class T>
OfxStatus PropertySet::pluginGetN(const char* name, int count, T* values) const {
    using Stored = typename ElementOf<T>::stored;
    std::lock_guard<std::mutex> lock(mutex_);
    const Property* found = nullptr;
    if (OfxStatus status = lookUp(name, ElementOf<T>::type, &found)) {
        return status;
    }
    if (count > 0 && !values) {
        return kOfxStatErrValue;
    }
    const auto& stored = std::get<std::vector<Stored>>(found->values);
    // Asking for fewer elements than there are gives the first ones. Asking for more writes
    // nothing at all, so the plug-in should get the dimension first.
    if (count < 0 || count > static_cast<int>(stored.size())) {
        return kOfxStatErrBadIndex;
    }
    for (int i = 0; i < count; ++i) values[i] = fromStored<T>(stored[static_cast<std::size_t>(i)]);
    return kOfxStatOK;
}

// Goes back to the values given to define, including their number: a kAnyCount list that began
// empty is empty again. The setByPlugin mark is not touched.
OfxStatus PropertySet::pluginReset(const char* name) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!name) {
        return kOfxStatErrValue;
    }
    Property* p = find(name);
    if (!p) {
        return kOfxStatErrUnknown;
    }
    if (p->access == Access::ReadOnly) {
        return kOfxStatErrValue;
    }
    p->values = p->defaults;
    return kOfxStatOK;
}

OfxStatus PropertySet::pluginDimension(const char* name, int* count) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!name || !count) {
        return kOfxStatErrValue;
    }
    const Property* p = find(name);
    if (!p) {
        return kOfxStatErrUnknown;
    }
    *count = elementCount(p->values);
    return kOfxStatOK;
}

// The template bodies are in this file alone, so other files can link only to the types listed
// here. Another element type needs its ElementOf entry and its lines below. Strings go in as const
// char* and come out as char*, as the C suite's signatures have them.
template OfxStatus PropertySet::pluginSet<int>(const char*, int, int);
template OfxStatus PropertySet::pluginSet<double>(const char*, int, double);
template OfxStatus PropertySet::pluginSet<const char*>(const char*, int, const char*);
template OfxStatus PropertySet::pluginSet<void*>(const char*, int, void*);
template OfxStatus PropertySet::pluginSetN<int>(const char*, int, const int*);
template OfxStatus PropertySet::pluginSetN<double>(const char*, int, const double*);
template OfxStatus PropertySet::pluginSetN<const char*>(const char*, int, const char* const*);
template OfxStatus PropertySet::pluginSetN<void*>(const char*, int, void* const*);
template OfxStatus PropertySet::pluginGet<int>(const char*, int, int*) const;
template OfxStatus PropertySet::pluginGet<double>(const char*, int, double*) const;
template OfxStatus PropertySet::pluginGet<char*>(const char*, int, char**) const;
template OfxStatus PropertySet::pluginGet<void*>(const char*, int, void**) const;
template OfxStatus PropertySet::pluginGetN<int>(const char*, int, int*) const;
template OfxStatus PropertySet::pluginGetN<double>(const char*, int, double*) const;
template OfxStatus PropertySet::pluginGetN<char*>(const char*, int, char**) const;
template OfxStatus PropertySet::pluginGetN<void*>(const char*, int, void**) const;

}  // namespace ofxhost
}  // namespace zqf
