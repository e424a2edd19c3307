// Parameters and parameter sets as the host keeps them: on a descriptor, what the plug-in defined;
// on an instance, a copy of those with a current value, which starts at the default.
#pragma once

#include "PropertySchemas.h"
#include "PropertySet.h"
#include "Registration.h"

#include <ofxParam.h>

#include <cstdarg>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zqf {
namespace ofxhost {

class Effect;
class ParamSet;

class Param {
public:
    Param(ParamSet& owner, std::string name, std::string type, PropertySet properties);
    Param(const Param&) = delete;
    Param& operator=(const Param&) = delete;

    OfxParamHandle handle() const;
    static Param* fromHandle(OfxParamHandle handle);

    const std::string& name() const { return name_; }
    const std::string& type() const { return type_; }
    const ParamShape& shape() const { return shape_; }
    ParamSet& owner() const { return owner_; }
    PropertySet& properties() { return properties_; }
    const PropertySet& properties() const { return properties_; }

    // The current value: its components (int types hold whole numbers), or its text.
    std::vector<double> numbers() const;
    std::string text() const;
    // Host side; throw OfxHostError for a value the parameter cannot hold: the wrong number of
    // components, a fraction for an int type, a number for a string type or the other way round.
    // Values outside the parameter's range are kept as they are, as a host may hand them over.
    void setNumbers(const std::vector<double>& numbers);
    void setText(const std::string& text);
    // Back to kOfxParamPropDefault.
    void resetToDefault();

    // paramGetValue: one pointer per component from args (int*, double* or const char**).
    // kOfxStatErrUnsupported for a parameter without a value.
    OfxStatus writeValue(va_list args) const;

private:
    ParamSet& owner_;
    std::string name_;
    std::string type_;
    ParamShape shape_;
    PropertySet properties_;
    mutable std::mutex mutex_;
    std::vector<double> numbers_;
    std::string text_;
    Registration<Param> registration_{this};
};

class ParamSet {
public:
    // An empty set of an effect descriptor.
    explicit ParamSet(Effect& owner);
    // A copy of another set's parameters: as descriptors for a context descriptor, or as
    // instances, each at its default value.
    ParamSet(Effect& owner, const ParamSet& from, bool instances);
    ParamSet(const ParamSet&) = delete;
    ParamSet& operator=(const ParamSet&) = delete;

    OfxParamSetHandle handle() const;
    static ParamSet* fromHandle(OfxParamSetHandle handle);

    Effect& owner() const { return owner_; }
    PropertySet& properties() { return properties_; }
    const PropertySet& properties() const { return properties_; }

    // paramDefine: kOfxStatErrExists for a name already defined, kOfxStatErrUnsupported for a
    // type the host does not offer, kOfxStatErrValue for a null type or name.
    OfxStatus define(const char* type, const char* name, OfxPropertySetHandle* properties);

    // The parameter, or null; param() throws OfxHostError when there is none.
    Param* find(const std::string& name) const;
    Param& param(const std::string& name) const;
    // In the order they were defined.
    std::vector<std::string> names() const;

private:
    Effect& owner_;
    PropertySet properties_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Param>> params_;
    Registration<ParamSet> registration_{this};
};

}  // namespace ofxhost
}  // namespace zqf
