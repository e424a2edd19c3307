// "zqf-host info --api ofx MODULE [--json]": the OFX plug-in's descriptor as the bundle declares
// it, in the form "info" gives the AE module's: the effect's properties, its description, the
// clips of each context and every parameter with its type, default, ranges, choices and group.
#pragma once

#include "CommandLine.h"

#include <ostream>

namespace zqf {
namespace tool {

int runOfxInfo(const InfoOptions& options, std::ostream& out);

}  // namespace tool
}  // namespace zqf
