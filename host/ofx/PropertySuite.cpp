// The property suite over the host's property sets. Beyond the status it answers, the host notes
// a handle it does not know, a write to a read-only property and a call of the wrong type as
// violations, and a property a set lacks in the log's unknown properties.
#include "Suites.h"

#include "PropertySet.h"
#include "TestHost.h"

namespace zqf {
namespace ofxhost {
namespace {

// Notes what the status says went wrong; returns the status.
OfxStatus noted(OfxStatus status, const PropertySet* set, const char* name, const char* call,
                bool writes) {
    // On a thread with no Scope, current() falls back to the host made last, so that one gets the
    // note; with no host alive the status just passes through.
    TestHost* host = TestHost::current();
    if (!host || status == kOfxStatOK) {
        return status;
    }
    // The plug-in may pass a null name, and building a std::string from null is undefined.
    const std::string property = name ? name : "(null)";
    // Tested first, because the branches below reach kind() and has() through set.
    if (!set) {
        host->violation(std::string(call) + " with a handle that is no property set (" + property +
                        ")");
    } else if (status == kOfxStatErrUnknown) {
        // The set's kind goes in front, so one property missing from two kinds of set gives two
        // distinct entries, such as "host descriptor: X" and "Source clip instance: X".
        host->recordUnknownProperty(set->kind() + ": " + property);
    } else if (status == kOfxStatErrValue && set->has(property)) {
        // Only a property the set has gets here: a null name also answers kOfxStatErrValue, but it
        // became "(null)" above and has() turns it away.
        host->violation(std::string(call) + " of " + property + " on the " + set->kind() +
                        (writes ? ": read-only or of another type" : ": of another type"));
    }
    // Other failures, such as kOfxStatErrBadIndex, add nothing to the log here; the plug-in still
    // gets the status.
    return status;
}

// Looks the handle up among the live sets, so a stale one gives null and kOfxStatErrBadHandle
// without being followed. The set is borrowed, not owned, and has to outlive the call, as noted()
// reads it again after the write.
template <class T>
OfxStatus setOne(OfxPropertySetHandle handle, const char* name, int index, T value,
                 const char* call) {
    PropertySet* set = PropertySet::fromHandle(handle);
    const OfxStatus status = set ? set->pluginSet<T>(name, index, value) : kOfxStatErrBadHandle;
    return noted(status, set, name, call, true);
}

// As setOne, for count values at once; count and values go on as given, so pluginSetN alone judges
// them. A refusal is noted once for the whole call, not per element.
template <class T>
OfxStatus setMany(OfxPropertySetHandle handle, const char* name, int count, const T* values,
                  const char* call) {
    PropertySet* set = PropertySet::fromHandle(handle);
    const OfxStatus status = set ? set->pluginSetN<T>(name, count, values) : kOfxStatErrBadHandle;
    return noted(status, set, name, call, true);
}

// T is the type of the value read, so value is a char** for strings. Passing false to noted()
// keeps "read-only" out of the violation text, since reading such a property is allowed.
template <class T>
OfxStatus getOne(OfxPropertySetHandle handle, const char* name, int index, T* value,
                 const char* call) {
    const PropertySet* set = PropertySet::fromHandle(handle);
    const OfxStatus status = set ? set->pluginGet<T>(name, index, value) : kOfxStatErrBadHandle;
    return noted(status, set, name, call, false);
}

template <class T>
OfxStatus getMany(OfxPropertySetHandle handle, const char* name, int count, T* values,
                  const char* call) {
    const PropertySet* set = PropertySet::fromHandle(handle);
    const OfxStatus status = set ? set->pluginGetN<T>(name, count, values) : kOfxStatErrBadHandle;
    return noted(status, set, name, call, false);
}

OfxStatus propSetPointer(OfxPropertySetHandle h, const char* name, int index, void* value) {
    return setOne<void*>(h, name, index, value, "propSetPointer");
}
// Written strings are const char* and read ones char*, so the string setters and getters name
// different types for T.
OfxStatus propSetString(OfxPropertySetHandle h, const char* name, int index, const char* value) {
    return setOne<const char*>(h, name, index, value, "propSetString");
}
OfxStatus propSetDouble(OfxPropertySetHandle h, const char* name, int index, double value) {
    return setOne<double>(h, name, index, value, "propSetDouble");
}
OfxStatus propSetInt(OfxPropertySetHandle h, const char* name, int index, int value) {
    return setOne<int>(h, name, index, value, "propSetInt");
}
OfxStatus propSetPointerN(OfxPropertySetHandle h, const char* name, int count,
                          void* const* values) {
    return setMany<void*>(h, name, count, values, "propSetPointerN");
}
OfxStatus propSetStringN(OfxPropertySetHandle h, const char* name, int count,
                         const char* const* values) {
    return setMany<const char*>(h, name, count, values, "propSetStringN");
}
OfxStatus propSetDoubleN(OfxPropertySetHandle h, const char* name, int count,
                         const double* values) {
    return setMany<double>(h, name, count, values, "propSetDoubleN");
}
OfxStatus propSetIntN(OfxPropertySetHandle h, const char* name, int count, const int* values) {
    return setMany<int>(h, name, count, values, "propSetIntN");
}
OfxStatus propGetPointer(OfxPropertySetHandle h, const char* name, int index, void** value) {
    return getOne<void*>(h, name, index, value, "propGetPointer");
}
OfxStatus propGetString(OfxPropertySetHandle h, const char* name, int index, char** value) {
    return getOne<char*>(h, name, index, value, "propGetString");
}
OfxStatus propGetDouble(OfxPropertySetHandle h, const char* name, int index, double* value) {
    return getOne<double>(h, name, index, value, "propGetDouble");
}
OfxStatus propGetInt(OfxPropertySetHandle h, const char* name, int index, int* value) {
    return getOne<int>(h, name, index, value, "propGetInt");
}
OfxStatus propGetPointerN(OfxPropertySetHandle h, const char* name, int count, void** values) {
    return getMany<void*>(h, name, count, values, "propGetPointerN");
}
OfxStatus propGetStringN(OfxPropertySetHandle h, const char* name, int count, char** values) {
    return getMany<char*>(h, name, count, values, "propGetStringN");
}
OfxStatus propGetDoubleN(OfxPropertySetHandle h, const char* name, int count, double* values) {
    return getMany<double>(h, name, count, values, "propGetDoubleN");
}
OfxStatus propGetIntN(OfxPropertySetHandle h, const char* name, int count, int* values) {
    return getMany<int>(h, name, count, values, "propGetIntN");
}

// A reset involves no element type, so it goes straight to the set without a template; it counts
// as a write in the violation text.
OfxStatus propReset(OfxPropertySetHandle h, const char* name) {
    PropertySet* set = PropertySet::fromHandle(h);
    return noted(set ? set->pluginReset(name) : kOfxStatErrBadHandle, set, name, "propReset", true);
}

OfxStatus propGetDimension(OfxPropertySetHandle h, const char* name, int* count) {
    const PropertySet* set = PropertySet::fromHandle(h);
    return noted(set ? set->pluginDimension(name, count) : kOfxStatErrBadHandle, set, name,
                 "propGetDimension", false);
}

}  // namespace

const OfxPropertySuiteV1* propertySuite() {
    // The slots are filled by position, so this order has to follow the struct's. A getter and its
    // N form share one signature, as propGetInt and propGetIntN do, so swapping them would still
    // compile. Being static, the table keeps its address between calls.
    static const OfxPropertySuiteV1 suite = {
        propSetPointer, propSetString,  propSetDouble,    propSetInt,     propSetPointerN,
        propSetStringN, propSetDoubleN, propSetIntN,      propGetPointer, propGetString,
        propGetDouble,  propGetInt,     propGetPointerN,  propGetStringN, propGetDoubleN,
        propGetIntN,    propReset,      propGetDimension,
    };
    return &suite;
}

}  // namespace ofxhost
}  // namespace zqf
