// "zqf-host --version": the tool's version and each installed module's, as its global setup
// answers it.
#pragma once

#include <ostream>
#include <string>

namespace zqf {
namespace tool {

extern const char* const kToolVersion;

// The effect version word spelled out: "3.0.0 develop build 1 (0x180001)".
std::string effectVersionText(unsigned long word);

// Loads each module by its short name; a module that cannot be loaded is a Failure.
int runVersion(std::ostream& out);

}  // namespace tool
}  // namespace zqf
