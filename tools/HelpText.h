// What "zqf-host --help" and "zqf-host COMMAND --help" print.
#pragma once

#include <string>

namespace zqf {
namespace tool {

extern const char* const kMainHelp;

// The help of one command, or null for a name that is no command.
const char* commandHelp(const std::string& command);

}  // namespace tool
}  // namespace zqf
