/*
 * Matches a name to a parameter and turns its text into a checked number, working on ParamInfo
 * alone, so an edition's own records are not touched here. A caller gets an index from
 * findSettable, then gives that parameter and the text to parseParamValue, which picks the check
 * for its kind. Both return a usable result or throw Refusal. paramValueText goes the other way,
 * from the current value to text.
 */
#include "ParamRules.h"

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

std::string settableNames(const std::vector<ParamInfo>& params) {
    std::string names;
    for (const ParamInfo& param : params) {
        if (!isSettable(param)) continue;
        names += (names.empty() ? "" : ", ") + quoted(param.name);
    }
    return names;
}

// The whole text as a number, or false; no blanks around it.
bool parseWholeDouble(const std::string& text, double& value) {
    // strtod skips leading blanks itself, so the first character is tested here; a trailing blank
    // is caught because end then stops short of the terminator. Empty text needs its own test,
    // since end would already be at the terminator.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    // strtod sets errno on overflow, as for "1e999", but does not clear it on success, so a stale
    // ERANGE would refuse a good number.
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

// The limits are the effects' single-precision ones, so they read as floats.
std::string rangeText(double low, double high) {
    const bool lowOpen = std::isinf(low) && low < 0;
    const bool highOpen = std::isinf(high) && high > 0;
    if (lowOpen && highOpen) return "any finite number";
    if (highOpen) return "a finite number of at least " + formatFloat(static_cast<float>(low));
    if (lowOpen) return "a finite number of at most " + formatFloat(static_cast<float>(high));
    return "a number from " + formatFloat(static_cast<float>(low)) + " to " +
           formatFloat(static_cast<float>(high));
}

// "inf" and "nan" parse as numbers, so isfinite has to refuse them: an open side would let
// infinity through, and NaN is neither below the minimum nor above the maximum.
double sliderValue(const ParamInfo& param, const std::string& text) {
    double number = 0.0;
    // Compared in double, so a value just past a float bound is not rounded onto it.
    if (!parseWholeDouble(text, number) || !std::isfinite(number) || number < param.validMin ||
        number > param.validMax)
        throw Refusal(quoted(param.name) + " must be " + rangeText(param.validMin, param.validMax) +
                      ", not " + quoted(text));
    return number;
}

double popupValue(const ParamInfo& param, const std::string& text) {
    const long count = param.choiceCount;
    // Texts are tried before numbers, so a choice that reads "2" wins over the second choice. Only
    // the first count choices can match, and index 0 becomes value 1.
    for (std::size_t i = 0; i < param.choices.size() && static_cast<long>(i) < count; ++i)
        if (lowerCase(param.choices[i]) == lowerCase(text)) return static_cast<double>(i + 1);
    long number = 0;
    if (parseWholeLong(text, number) && number >= 1 && number <= count)
        return static_cast<double>(number);
    std::string names;
    for (const std::string& choice : param.choices) names += (names.empty() ? "" : ", ") + choice;
    throw Refusal(quoted(param.name) + " must be one of " + names + " (or 1 to " +
                  std::to_string(count) + "), not " + quoted(text));
}

double checkboxValue(const ParamInfo& param, const std::string& text) {
    const std::string word = lowerCase(text);
    if (word == "on" || word == "true" || word == "yes" || word == "1") return 1.0;
    if (word == "off" || word == "false" || word == "no" || word == "0") return 0.0;
    throw Refusal(quoted(param.name) + " must be on/off, true/false, yes/no or 1/0, not " +
                  quoted(text));
}

}  // namespace

bool isSettable(const ParamInfo& param) {
    return param.kind != ParamKind::kOther && param.option.empty();
}

int findSettable(const std::vector<ParamInfo>& params, const std::string& name) {
    const std::string wanted = lowerCase(name);
    for (std::size_t i = 0; i < params.size(); ++i) {
        // The first parameter with the name settles the search, settable or not; the loop goes on
        // only past other names.
        if (lowerCase(params[i].name) != wanted) continue;
        if (isSettable(params[i])) return static_cast<int>(i);
        if (!params[i].option.empty())
            throw Refusal(quoted(params[i].name) + " is set through zqf-host's " +
                          params[i].option + ", not --set");
        throw Refusal(quoted(name) + " is a " + params[i].typeName +
                      ", not a settable parameter; the settable parameters are " +
                      settableNames(params));
    }
    throw Refusal("no parameter " + quoted(name) + "; the settable parameters are " +
                  settableNames(params));
}

// Only the kind is tested here, so a parameter driven by its own option still parses; findSettable
// is what keeps --set away from it.
double parseParamValue(const ParamInfo& param, const std::string& text) {
    switch (param.kind) {
    case ParamKind::kSlider:
        return sliderValue(param, text);
    case ParamKind::kPopup:
        return popupValue(param, text);
    case ParamKind::kCheckbox:
        return checkboxValue(param, text);
    case ParamKind::kOther:
        break;
    }
    throw Refusal(quoted(param.name) + " is a " + param.typeName + ", not a settable parameter");
}

std::string paramValueText(const ParamInfo& param) {
    switch (param.kind) {
    case ParamKind::kCheckbox:
        return param.value > 0 ? "on" : "off";
    case ParamKind::kSlider:
        // Narrowed first, so a 0.1 that was held in single precision reads "0.1" and not the
        // longer digits of its double.
        return formatFloat(static_cast<float>(param.value));
    case ParamKind::kPopup: {
        const double chosen = param.value;
        // A value outside the list, such as 0, is shown as its number, because it has no choice to
        // index.
        if (chosen >= 1 && chosen <= static_cast<double>(param.choices.size()))
            return param.choices[static_cast<std::size_t>(chosen) - 1];
        return std::to_string(static_cast<long>(chosen));
    }
    case ParamKind::kOther:
        break;
    }
    return "";
}

}  // namespace tool
}  // namespace zqf
