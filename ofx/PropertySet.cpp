/*
 * Reads and writes one property set through the host's property suite, handing each call's status
 * to check with the names of the call and the property. The required accessors treat every failure
 * alike, while the optional ones take an unknown property as an ordinary answer. The suite is
 * looked up afresh for each call, so a load must have published one before any accessor runs.
 */
#include "PropertySet.h"

#include "ActionFailure.h"
#include "HostSuites.h"

namespace zqf {
namespace ofx {

namespace {

const OfxPropertySuiteV1& suite() { return *hostSuites().property; }

// Forgives only the status for a property the host does not know; any other failure still goes to
// check.
void checkOptional(OfxStatus status, const char* call, const char* name) {
    if (status != kOfxStatErrUnknown) check(status, call, name);
}

}  // namespace

void PropertySet::setString(const char* name, const char* value) {
    check(suite().propSetString(handle_, name, 0, value), "propSetString", name);
}

// Sets the whole list in one call, where the single setters write index 0.
void PropertySet::setStrings(const char* name, const std::vector<const char*>& values) {
    check(suite().propSetStringN(handle_, name, static_cast<int>(values.size()), values.data()),
          "propSetStringN", name);
}

void PropertySet::setInt(const char* name, int value) {
    check(suite().propSetInt(handle_, name, 0, value), "propSetInt", name);
}

void PropertySet::setDouble(const char* name, double value) {
    check(suite().propSetDouble(handle_, name, 0, value), "propSetDouble", name);
}

void PropertySet::setOptionalString(const char* name, const char* value) {
    checkOptional(suite().propSetString(handle_, name, 0, value), "propSetString", name);
}

void PropertySet::setOptionalInts(const char* name, const std::vector<int>& values) {
    checkOptional(
        suite().propSetIntN(handle_, name, static_cast<int>(values.size()), values.data()),
        "propSetIntN", name);
}

std::string PropertySet::getString(const char* name) const {
    char* value = nullptr;
    check(suite().propGetString(handle_, name, 0, &value), "propGetString", name);
    // A call may succeed and still leave the pointer null, from which no std::string can be built.
    if (!value) throw ActionFailure(kOfxStatFailed, std::string("the host gave no ") + name);
    // The caller gets a copy, which does not depend on how long the host keeps its text.
    return value;
}

int PropertySet::getInt(const char* name) const {
    int value = 0;
    check(suite().propGetInt(handle_, name, 0, &value), "propGetInt", name);
    return value;
}

double PropertySet::getDouble(const char* name) const {
    double value = 0;
    check(suite().propGetDouble(handle_, name, 0, &value), "propGetDouble", name);
    return value;
}

// Null is passed on rather than thrown as in getString; for pixel data, layoutRefusal turns it
// into a message.
void* PropertySet::getPointer(const char* name) const {
    void* value = nullptr;
    check(suite().propGetPointer(handle_, name, 0, &value), "propGetPointer", name);
    return value;
}

// On false, value is left untouched, so a default the caller put there stands.
bool PropertySet::getOptionalString(const char* name, std::string* value) const {
    char* text = nullptr;
    const OfxStatus status = suite().propGetString(handle_, name, 0, &text);
    if (status == kOfxStatErrUnknown) return false;
    check(status, "propGetString", name);
    // A property that is known but holds null is a failure, not an absent one.
    if (!text) throw ActionFailure(kOfxStatFailed, std::string("the host gave no ") + name);
    *value = text;
    return true;
}

// values must have room for count doubles. False means the host does not know the property.
bool PropertySet::getOptionalDoubles(const char* name, double* values, int count) const {
    const OfxStatus status = suite().propGetDoubleN(handle_, name, count, values);
    if (status == kOfxStatErrUnknown) return false;
    check(status, "propGetDoubleN", name);
    return true;
}

void PropertySet::getInts(const char* name, int* values, int count) const {
    check(suite().propGetIntN(handle_, name, count, values), "propGetIntN", name);
}

}  // namespace ofx
}  // namespace zqf
