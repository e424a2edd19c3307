/*
 * Turns parameter records and numbers into text, and a popup's single names string into a list.
 * Each function works from its argument alone and keeps nothing between calls. The --set rules use
 * them to build refusals, show current values and compare names.
 */
#include "ParamDescription.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zqf {
namespace tool {

std::string paramTypeName(const PF_ParamDef& param) {
    switch (param.param_type) {
    case PF_Param_LAYER:
        return "layer";
    case PF_Param_GROUP_START:
        return "group_start";
    case PF_Param_GROUP_END:
        return "group_end";
    case PF_Param_CHECKBOX:
        return "checkbox";
    case PF_Param_POPUP:
        return "popup";
    case PF_Param_FLOAT_SLIDER:
        return "float_slider";
    default:
        break;
    }
    return "type " + std::to_string(param.param_type);
}

std::vector<std::string> popupChoices(const PF_ParamDef& param) {
    std::vector<std::string> choices;
    if (param.param_type != PF_Param_POPUP || param.u.pd.u.namesptr == nullptr) return choices;
    const std::string names = param.u.pd.u.namesptr;
    std::size_t start = 0;
    // Empty pieces are kept, since dropping one would shift the numbers of the choices after it:
    // "A||C" gives "A", "" and "C". On the last piece bar is npos, and the oversized length makes
    // substr stop at the end.
    for (;;) {
        const std::size_t bar = names.find('|', start);
        choices.push_back(names.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return choices;
}

std::string formatFloat(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char text[32];
    // Precision grows until the text reads back equal: 0.25 fails with one digit and stops at
    // "0.25". Nine digits are enough for any float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

std::string formatDouble(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char text[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

std::string lowerCase(const std::string& text) {
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace tool
}  // namespace zqf
