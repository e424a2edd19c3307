// The plug-ins' version: that of the effects, which the AE modules' About text states as well.
#pragma once

#include "ZqfVersion.h"

namespace zqf {
namespace ofx {

const int kMajorVersion = ZQF_VERSION_MAJOR;
const int kMinorVersion = ZQF_VERSION_MINOR;

}  // namespace ofx
}  // namespace zqf
