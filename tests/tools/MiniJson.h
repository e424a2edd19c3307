// Just enough JSON to read back what "zqf-host info --json" prints and fail on anything that is
// not JSON: objects, arrays, strings with escapes, numbers, true, false, null.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zqf {
namespace tooltest {

struct JsonValue {
    enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;
    std::vector<std::string> order;  // member names as they came

    // The member of that name; throws if there is none or this is no object.
    const JsonValue& operator[](const std::string& name) const;
    const JsonValue& operator[](std::size_t index) const;
};

// The whole text as one value; throws std::runtime_error with the offset of the first fault.
JsonValue parseJson(const std::string& text);

}  // namespace tooltest
}  // namespace zqf
