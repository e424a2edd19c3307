// One property set read and written through the host's property suite. Every call is checked: a
// failed one throws an ActionFailure naming the call and the property.
#pragma once

#include "ofxCore.h"

#include <string>
#include <vector>

namespace zqf {
namespace ofx {

class PropertySet {
public:
    explicit PropertySet(OfxPropertySetHandle handle) : handle_(handle) {}

    void setString(const char* name, const char* value);
    void setStrings(const char* name, const std::vector<const char*>& values);
    void setInt(const char* name, int value);
    void setDouble(const char* name, double value);
    // Properties a host older than they are may not know: its kOfxStatErrUnknown is taken as "not
    // shown here", any other failure fails the action.
    void setOptionalString(const char* name, const char* value);
    void setOptionalInts(const char* name, const std::vector<int>& values);

    std::string getString(const char* name) const;
    int getInt(const char* name) const;
    double getDouble(const char* name) const;
    void* getPointer(const char* name) const;
    // count elements into values.
    void getInts(const char* name, int* values, int count) const;
    // Properties a host may not give (kOfxStatErrUnknown): false and value untouched where it does
    // not; any other failure fails the action.
    bool getOptionalString(const char* name, std::string* value) const;
    bool getOptionalDoubles(const char* name, double* values, int count) const;

    OfxPropertySetHandle handle() const { return handle_; }

private:
    OfxPropertySetHandle handle_;
};

}  // namespace ofx
}  // namespace zqf
