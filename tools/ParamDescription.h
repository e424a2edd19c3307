// How a registered parameter reads to a person or a script: its type's name, its popup choices,
// its numbers written as short as they round-trip.
#pragma once

#include "HostApi.h"

#include <string>
#include <vector>

namespace zqf {
namespace tool {

// "layer", "group_start", "group_end", "checkbox", "popup", "float_slider"; any other type is
// "type N" with its SDK number.
std::string paramTypeName(const PF_ParamDef& param);

// A popup's choices, from its names separated by '|'.
std::vector<std::string> popupChoices(const PF_ParamDef& param);

// The shortest decimal text that reads back as the same float; "inf", "-inf" and "nan" for the
// values that have no digits.
std::string formatFloat(float value);
// The same for a double, up to the 17 digits that any double needs.
std::string formatDouble(double value);

// ASCII lower case, for matching names and words without regard to case.
std::string lowerCase(const std::string& text);

}  // namespace tool
}  // namespace zqf
