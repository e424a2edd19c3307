// The effects' parameters as Python keywords: each settable parameter of the core's table under
// its script name in snake case ("rgbMaxType" is rgb_max_type), and the values array the core
// renders with, from the keywords a call gives.
#pragma once

#include "EffectCore.h"

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

namespace zqf {
namespace python {

struct Keyword {
    std::string name;
    int index;  // in the core's table and values array
};

std::string snakeCase(const char* camelCase);

// The checkboxes, popups and sliders of the table, in its order.
std::vector<Keyword> keywordsOf(const EffectCore& core);

// A choice's texts, in order.
std::vector<std::string> choiceTexts(const ParamDescription& param);

// The core's values: each parameter's default, then each keyword given. A checkbox takes True or
// False, a popup the text of a choice, a slider a number within its valid range (NaN too where
// that range is unbounded on both sides, where the plug-ins give every value a meaning). Throws
// TypeError or ValueError naming the keyword and what it takes; function names the call.
std::vector<double> valuesFromKeywords(const EffectCore& core, const char* function,
                                       const pybind11::dict& keywords);

// What a parameter takes, as the errors and the documentation say it: "True or False", "one of
// 'Lightness', 'Luma', 'RGB', 'Value'", "a number from 0 to 1".
std::string acceptedText(const ParamDescription& param);

}  // namespace python
}  // namespace zqf
