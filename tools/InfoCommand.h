// "zqf-host info MODULE [--json]": the module's property list, its global setup answer, its
// About text and its parameters, for a person or, with --json, for a script.
#pragma once

#include "CommandLine.h"

#include <ostream>

namespace zqf {
namespace tool {

int runInfo(const InfoOptions& options, std::ostream& out);

}  // namespace tool
}  // namespace zqf
