// A property set as the host keeps it: named properties of one type each (int, double, string or
// pointer), with a fixed number of elements or any number, a default to reset to, and whether the
// plug-in may write it. The plug-in reaches a set through its handle and the property suite, which
// answers with the suite's status codes; the host and the tests use the typed accessors, which
// throw OfxHostError for a property the set does not have or of another type.
#pragma once

#include "Registration.h"

#include <ofxCore.h>

#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace zqf {
namespace ofxhost {

enum class PropertyType { Int, Double, String, Pointer };
enum class Access { ReadOnly, Writable };

using PropertyValues = std::variant<std::vector<int>, std::vector<double>, std::vector<std::string>,
                                    std::vector<void*>>;

// The number of elements of a property that holds any number of them.
constexpr int kAnyCount = 0;

class PropertySet {
public:
    // kind names the set in messages: "host descriptor", "Source clip instance", ...
    explicit PropertySet(std::string kind);
    // The same properties and values under a handle of its own.
    PropertySet(const PropertySet& other);
    PropertySet(const PropertySet& other, std::string kind);
    PropertySet& operator=(const PropertySet&) = delete;
    ~PropertySet();

    OfxPropertySetHandle handle() const;
    // The live set behind a handle; null for one that names no set, or a set already gone.
    static PropertySet* fromHandle(OfxPropertySetHandle handle);
    const std::string& kind() const { return kind_; }

    // Declares a property with its default values. dimension is the fixed number of elements
    // (-1: as many as the defaults) or kAnyCount.
    void define(const std::string& name, PropertyValues defaults, Access access,
                int dimension = -1);
    void erase(const std::string& name);
    void setAccess(const std::string& name, Access access);

    // Host side: replaces the values (as many as a fixed dimension asks).
    void set(const std::string& name, PropertyValues values);
    void setInt(const std::string& name, int value) { set(name, std::vector<int>{value}); }
    void setDouble(const std::string& name, double value) { set(name, std::vector<double>{value}); }
    void setString(const std::string& name, const std::string& value) {
        set(name, std::vector<std::string>{value});
    }
    void setPointer(const std::string& name, void* value) { set(name, std::vector<void*>{value}); }

    bool has(const std::string& name) const;
    PropertyType type(const std::string& name) const;
    int dimension(const std::string& name) const;
    // True once the plug-in wrote the property, with any value.
    bool setByPlugin(const std::string& name) const;
    std::vector<std::string> names() const;

    std::vector<int> ints(const std::string& name) const;
    std::vector<double> doubles(const std::string& name) const;
    std::vector<std::string> strings(const std::string& name) const;
    std::vector<void*> pointers(const std::string& name) const;
    int getInt(const std::string& name, int index = 0) const;
    double getDouble(const std::string& name, int index = 0) const;
    std::string getString(const std::string& name, int index = 0) const;
    void* getPointer(const std::string& name, int index = 0) const;

    // Plug-in side, as the property suite answers: kOfxStatErrUnknown for a property the set
    // does not have, kOfxStatErrValue for one of another type, for a write to a read-only one or
    // for a null name or result pointer, kOfxStatErrBadIndex for an element outside a fixed
    // dimension or beyond those held. Writing element i of a property of any count makes it hold
    // at least i + 1 elements; writing N of them makes it hold exactly N. Strings are copied in;
    // those read out stay valid until the property changes. T: int, double, const char* / char*
    // (written / read), void*.
    template <class T>
    OfxStatus pluginSet(const char* name, int index, T value);
    template <class T>
    OfxStatus pluginSetN(const char* name, int count, const T* values);
    template <class T>
    OfxStatus pluginGet(const char* name, int index, T* value) const;
    template <class T>
    OfxStatus pluginGetN(const char* name, int count, T* values) const;
    OfxStatus pluginReset(const char* name);
    OfxStatus pluginDimension(const char* name, int* count) const;

    struct Property {
        PropertyValues values;
        PropertyValues defaults;
        int dimension;
        Access access;
        bool setByPlugin;
    };

private:
    std::vector<std::pair<std::string, Property>> copyOfProperties() const;
    // The property, or null; the caller holds the mutex.
    Property* find(const std::string& name);
    const Property* find(const std::string& name) const {
        return const_cast<PropertySet*>(this)->find(name);
    }
    // The property, of the type when one is given; throws OfxHostError for none such.
    Property& require(const std::string& name);
    Property& require(const std::string& name, PropertyType type);
    const Property& require(const std::string& name) const {
        return const_cast<PropertySet*>(this)->require(name);
    }
    const Property& require(const std::string& name, PropertyType type) const {
        return const_cast<PropertySet*>(this)->require(name, type);
    }
    // For the plug-in calls: the property of the type, or the status that says why not.
    OfxStatus lookUp(const char* name, PropertyType type, Property** found);
    OfxStatus lookUp(const char* name, PropertyType type, const Property** found) const;

    std::string kind_;
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, Property>> properties_;
    Registration<PropertySet> registration_{this};
};

// The property type of each value vector's element.
PropertyType typeOf(const PropertyValues& values);
const char* typeName(PropertyType type);

}  // namespace ofxhost
}  // namespace zqf
