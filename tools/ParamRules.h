// What "--set NAME=VALUE" accepts, the same whichever edition of an effect runs: a parameter is
// found by the name it shows, without regard to case, and a value is checked against what the
// parameter declares. Each edition describes its parameters as ParamInfo and stores the checked
// value its own way. Every refusal names what is valid.
#pragma once

#include <string>
#include <vector>

namespace zqf {
namespace tool {

enum class ParamKind { kCheckbox, kPopup, kSlider, kOther };

// A parameter as the rules see it. Values are in one convention for both editions: a checkbox's
// 0 or 1, a popup's choice counted from 1, a slider's number.
struct ParamInfo {
    std::string name;      // as shown to the user
    std::string typeName;  // the edition's name for its type, for refusals of the unsettable
    ParamKind kind = ParamKind::kOther;
    std::vector<std::string> choices;  // a popup's, in order
    int choiceCount = 0;               // how many of them may be chosen
    double validMin = 0.0;             // a slider's valid range; infinite on an open side
    double validMax = 0.0;
    double value = 0.0;  // the current value
    // The zqf-host option that drives it instead of --set ("--mix"), "" for an effect's own.
    std::string option;
};

// Whether --set may change it: an effect's own checkbox, popup or slider.
bool isSettable(const ParamInfo& param);

// Index of the settable parameter of that name; refuses unknown names and parameters of other
// kinds (groups, the layer), naming the settable ones, and names the option that drives a
// parameter --set does not.
int findSettable(const std::vector<ParamInfo>& params, const std::string& name);

// The value for the parameter: a finite number within the valid range for a slider, a choice's
// text or 1-based number for a popup, on/off, true/false, yes/no or 1/0 for a checkbox.
double parseParamValue(const ParamInfo& param, const std::string& text);

// The current value as a person reads it: on/off, a slider's number, a popup's choice.
std::string paramValueText(const ParamInfo& param);

}  // namespace tool
}  // namespace zqf
