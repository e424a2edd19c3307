// "--set NAME=VALUE": a parameter found by the name the effect registers, without regard to case,
// and a value checked against what the parameter accepts. Every refusal names what is valid.
#pragma once

#include "HostApi.h"

#include <string>
#include <vector>

namespace zqf {
namespace tool {

struct Setting {
    std::string name;
    std::string value;
};

// Splits "NAME=VALUE" at the first '=' and trims blanks around both; refuses text without one or
// with an empty name.
Setting parseSetting(const std::string& text, const std::string& option);

// Index of the settable parameter of that name; refuses unknown names, groups and the layer.
int findSettableParam(const std::vector<PF_ParamDef>& params, const std::string& name);

// Stores the value in the record: a finite number within the valid range for a slider, a choice's
// text or 1-based number for a popup, on/off, true/false, yes/no or 1/0 for a checkbox.
void setParamValue(PF_ParamDef& param, const std::string& value);

// Both steps for one setting, on the host's parameter list.
void applySetting(std::vector<PF_ParamDef>& params, const Setting& setting);

}  // namespace tool
}  // namespace zqf
