/*
 * Keeps parameter values, each behind its parameter's own mutex, and moves them between the host's
 * C++ side and the plug-in's C calls. ParamSet::define adds parameters to a set one by one, and
 * the copying constructor builds a new set from them in which values start from their defaults.
 * The ParamShape found for the type decides whether numbers_ or text_ is in use, how many
 * components there are and how writeValue reads its arguments. The setters throw OfxHostError for
 * a value that does not fit, while writeValue answers with a status.
 */
#include "Param.h"

#include "OfxHostError.h"

#include <climits>
#include <cmath>

namespace zqf {
namespace ofxhost {

// Relies on the order in which the members are declared: shape_ reads type_ and the label of
// properties_ reads name_, because the arguments have been moved from by then.
Param::Param(ParamSet& owner, std::string name, std::string type, PropertySet properties)
    : owner_(owner),
      name_(std::move(name)),
      type_(std::move(type)),
      shape_(paramShape(type_)),
      properties_(properties, "parameter " + name_) {
    resetToDefault();
}

OfxParamHandle Param::handle() const {
    return reinterpret_cast<OfxParamHandle>(const_cast<Param*>(this));
}

Param* Param::fromHandle(OfxParamHandle handle) { return Registration<Param>::find(handle); }

std::vector<double> Param::numbers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return numbers_;
}

std::string Param::text() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
}

void Param::setNumbers(const std::vector<double>& numbers) {
    if (shape_.kind != ValueKind::Int && shape_.kind != ValueKind::Double) {
        throw OfxHostError("parameter " + name_ + " of type " + type_ + " holds no numbers");
    }
    if (static_cast<int>(numbers.size()) != shape_.components) {
        throw OfxHostError("parameter " + name_ + " holds " + std::to_string(shape_.components) +
                           " numbers, not " + std::to_string(numbers.size()));
    }
    for (double n : numbers) {
        // 2.5 fails the trunc test, 2147483648 fails the range test where int has 32 bits, and NaN
        // fails because it equals nothing. What passes converts exactly in the int cast of
        // writeValue.
        if (shape_.kind == ValueKind::Int &&
            !(n == std::trunc(n) && n >= INT_MIN && n <= INT_MAX)) {
            throw OfxHostError("parameter " + name_ + " of type " + type_ +
                               " holds whole numbers, not " + std::to_string(n));
        }
    }
    // Locked and assigned only after the checks, so a refused value leaves the old one in place.
    std::lock_guard<std::mutex> lock(mutex_);
    numbers_ = numbers;
}

void Param::setText(const std::string& text) {
    if (shape_.kind != ValueKind::String) {
        throw OfxHostError("parameter " + name_ + " of type " + type_ + " holds no text");
    }
    std::lock_guard<std::mutex> lock(mutex_);
    text_ = text;
}

// Goes through the setters, so a default with the wrong number of components throws. They lock
// mutex_ themselves, so it must not be held here.
void Param::resetToDefault() {
    switch (shape_.kind) {
    case ValueKind::None:
        break;
    case ValueKind::String:
        setText(properties_.getString(kOfxParamPropDefault));
        break;
    case ValueKind::Int: {
        const std::vector<int> ints = properties_.ints(kOfxParamPropDefault);
        setNumbers(std::vector<double>(ints.begin(), ints.end()));
        break;
    }
    case ValueKind::Double:
        setNumbers(properties_.doubles(kOfxParamPropDefault));
        break;
    }
}

// Takes as many pointers from args as the value has components: a Double holding {0.1, 0.2, 0.3}
// takes three double*. A null among them ends the loop with the earlier ones already written.
OfxStatus Param::writeValue(va_list args) const {
    std::lock_guard<std::mutex> lock(mutex_);
    switch (shape_.kind) {
    case ValueKind::None:
        return kOfxStatErrUnsupported;
    case ValueKind::String: {
        // The caller gets a pointer into text_ itself, good until the text next changes or the
        // parameter is destroyed.
        const char** out = va_arg(args, const char**);
        if (!out) {
            return kOfxStatErrValue;
        }
        *out = text_.c_str();
        return kOfxStatOK;
    }
    case ValueKind::Int:
        for (double n : numbers_) {
            int* out = va_arg(args, int*);
            if (!out) {
                return kOfxStatErrValue;
            }
            *out = static_cast<int>(n);
        }
        return kOfxStatOK;
    case ValueKind::Double:
        for (double n : numbers_) {
            double* out = va_arg(args, double*);
            if (!out) {
                return kOfxStatErrValue;
            }
            *out = n;
        }
        return kOfxStatOK;
    }
    return kOfxStatErrUnsupported;
}

ParamSet::ParamSet(Effect& owner) : owner_(owner), properties_("parameter set") {
    defineParamSet(properties_);
}

ParamSet::ParamSet(Effect& owner, const ParamSet& from, bool instances)
    : owner_(owner), properties_(from.properties_) {
    std::lock_guard<std::mutex> lock(from.mutex_);
    for (const auto& p : from.params_) {
        PropertySet properties(p->properties());
        if (instances) {
            makeParamInstance(properties);
        }
        params_.push_back(std::make_unique<Param>(*this, p->name(), p->type(), properties));
    }
}

OfxParamSetHandle ParamSet::handle() const {
    return reinterpret_cast<OfxParamSetHandle>(const_cast<ParamSet*>(this));
}

ParamSet* ParamSet::fromHandle(OfxParamSetHandle handle) {
    return Registration<ParamSet>::find(handle);
}

OfxStatus ParamSet::define(const char* type, const char* name, OfxPropertySetHandle* properties) {
    if (!type || !name) {
        return kOfxStatErrValue;
    }
    if (!paramShape(type).supported) {
        return kOfxStatErrUnsupported;
    }
    // find locks mutex_ itself, so it has to run before define takes the lock; one thread must not
    // lock a std::mutex twice.
    if (find(name)) {
        return kOfxStatErrExists;
    }
    PropertySet described("parameter " + std::string(name));
    defineParamDescriptor(described, name, type);
    std::lock_guard<std::mutex> lock(mutex_);
    params_.push_back(std::make_unique<Param>(*this, name, type, described));
    // The handle has to come from the stored Param's own set, since the local one ends with this
    // call.
    if (properties) {
        *properties = params_.back()->properties().handle();
    }
    return kOfxStatOK;
}

// The pointer outlives later defines: when params_ grows, it moves the unique_ptrs, not the Params
// they own.
Param* ParamSet::find(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& p : params_) {
        if (p->name() == name) {
            return p.get();
        }
    }
    return nullptr;
}

Param& ParamSet::param(const std::string& name) const {
    if (Param* p = find(name)) {
        return *p;
    }
    throw OfxHostError("no parameter " + name);
}

std::vector<std::string> ParamSet::names() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> result;
    for (const auto& p : params_) result.push_back(p->name());
    return result;
}

}  // namespace ofxhost
}  // namespace zqf
