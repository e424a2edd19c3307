// A popup's choices as the parameter tables write them, one string separated by '|', split into
// their options: what each host API's glue and the Python module show and take.
#pragma once

#include <string>
#include <vector>

namespace zqf {

// The options of a popup's '|'-separated choices, in order.
inline std::vector<std::string> choiceOptions(const char* choices) {
    std::vector<std::string> options(1);
    for (const char* c = choices; *c; ++c) {
        if (*c == '|') {
            options.emplace_back();
        } else {
            options.back() += *c;
        }
    }
    return options;
}

}  // namespace zqf
