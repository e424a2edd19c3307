#include "ParamSettings.h"

#include "ParamDescription.h"
#include "ToolError.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace zqf {
namespace tool {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string settableNames(const std::vector<PF_ParamDef>& params) {
    std::string names;
    for (const PF_ParamDef& param : params) {
        if (!isSettable(param)) continue;
        names += (names.empty() ? "" : ", ") + quoted(param.name);
    }
    return names;
}

// The whole text as a number, or false; no blanks around it.
bool parseWholeDouble(const std::string& text, double& value) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return *end == '\0' && errno != ERANGE;
}

bool parseWholeLong(const std::string& text, long& value) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return *end == '\0' && errno != ERANGE;
}

std::string rangeText(float low, float high) {
    const bool lowOpen = std::isinf(low) && low < 0;
    const bool highOpen = std::isinf(high) && high > 0;
    if (lowOpen && highOpen) return "any finite number";
    if (highOpen) return "a finite number of at least " + formatFloat(low);
    if (lowOpen) return "a finite number of at most " + formatFloat(high);
    return "a number from " + formatFloat(low) + " to " + formatFloat(high);
}

void setSlider(PF_ParamDef& param, const std::string& value) {
    const PF_FloatSliderDef& slider = param.u.fs_d;
    double number = 0.0;
    // Compared in double, so a value just past a float bound is not rounded onto it.
    if (!parseWholeDouble(value, number) || !std::isfinite(number) ||
        number < static_cast<double>(slider.valid_min) ||
        number > static_cast<double>(slider.valid_max))
        throw Refusal(quoted(param.name) + " must be " +
                      rangeText(slider.valid_min, slider.valid_max) + ", not " + quoted(value));
    param.u.fs_d.value = number;
}

void setPopup(PF_ParamDef& param, const std::string& value) {
    const std::vector<std::string> choices = popupChoices(param);
    const long count = param.u.pd.num_choices;
    for (std::size_t i = 0; i < choices.size() && static_cast<long>(i) < count; ++i) {
        if (lowerCase(choices[i]) == lowerCase(value)) {
            param.u.pd.value = static_cast<A_long>(i + 1);
            return;
        }
    }
    long number = 0;
    if (parseWholeLong(value, number) && number >= 1 && number <= count) {
        param.u.pd.value = static_cast<A_long>(number);
        return;
    }
    std::string names;
    for (const std::string& choice : choices) names += (names.empty() ? "" : ", ") + choice;
    throw Refusal(quoted(param.name) + " must be one of " + names + " (or 1 to " +
                  std::to_string(count) + "), not " + quoted(value));
}

void setCheckbox(PF_ParamDef& param, const std::string& value) {
    const std::string word = lowerCase(value);
    if (word == "on" || word == "true" || word == "yes" || word == "1") {
        param.u.bd.value = 1;
    } else if (word == "off" || word == "false" || word == "no" || word == "0") {
        param.u.bd.value = 0;
    } else {
        throw Refusal(quoted(param.name) + " must be on/off, true/false, yes/no or 1/0, not " +
                      quoted(value));
    }
}

// Blanks around a name or value are a quoting habit, never part of it.
std::string trimmed(const std::string& text) {
    const char* const blanks = " \t";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

}  // namespace

Setting parseSetting(const std::string& text, const std::string& option) {
    const std::size_t equals = text.find('=');
    const std::string name = trimmed(text.substr(0, equals));
    if (equals == std::string::npos || name.empty())
        throw Refusal(option + " needs NAME=VALUE, not " + quoted(text));
    return Setting{name, trimmed(text.substr(equals + 1))};
}

int findSettableParam(const std::vector<PF_ParamDef>& params, const std::string& name) {
    const std::string wanted = lowerCase(name);
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (lowerCase(params[i].name) != wanted) continue;
        if (isSettable(params[i])) return static_cast<int>(i);
        throw Refusal(quoted(name) + " is a " + paramTypeName(params[i]) +
                      ", not a settable parameter; the settable parameters are " +
                      settableNames(params));
    }
    throw Refusal("no parameter " + quoted(name) + "; the settable parameters are " +
                  settableNames(params));
}

void setParamValue(PF_ParamDef& param, const std::string& value) {
    switch (param.param_type) {
    case PF_Param_FLOAT_SLIDER:
        setSlider(param, value);
        break;
    case PF_Param_POPUP:
        setPopup(param, value);
        break;
    case PF_Param_CHECKBOX:
        setCheckbox(param, value);
        break;
    default:
        throw Refusal(quoted(param.name) + " is a " + paramTypeName(param) +
                      ", not a settable parameter");
    }
}

void applySetting(std::vector<PF_ParamDef>& params, const Setting& setting) {
    setParamValue(params[findSettableParam(params, setting.name)], setting.value);
}

}  // namespace tool
}  // namespace zqf
