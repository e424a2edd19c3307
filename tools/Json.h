// The little JSON that "info --json" writes: strings escaped, numbers as they round-trip, and
// the infinities of a float as the strings "inf" and "-inf", which JSON has no number for.
#pragma once

#include <string>

namespace zqf {
namespace tool {

std::string jsonString(const std::string& text);
std::string jsonFloat(float value);
std::string jsonDouble(double value);

}  // namespace tool
}  // namespace zqf
