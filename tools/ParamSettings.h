// "--set NAME=VALUE" on the AE module's parameters: the rules of ParamRules.h over the records
// the module registered. Every refusal names what is valid.
#pragma once

#include "HostApi.h"
#include "ParamRules.h"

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

// The record as the rules see it.
ParamInfo aeParamInfo(const PF_ParamDef& param);
// Stores a value the rules accepted (parseParamValue) in the record.
void storeAeValue(PF_ParamDef& param, double value);

// Index of the settable parameter of that name; refuses unknown names, groups and the layer.
int findSettableParam(const std::vector<PF_ParamDef>& params, const std::string& name);

// Stores the value in the record: a finite number within the valid range for a slider, a choice's
// text or 1-based number for a popup, on/off, true/false, yes/no or 1/0 for a checkbox.
void setParamValue(PF_ParamDef& param, const std::string& value);

// Both steps for one setting, on the host's parameter list.
void applySetting(std::vector<PF_ParamDef>& params, const Setting& setting);

}  // namespace tool
}  // namespace zqf
