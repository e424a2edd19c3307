// The plug-ins' version: that of the effects, which the AE modules' About text states as well.
#pragma once

namespace zqf {
namespace ofx {

const int kMajorVersion = 3;
const int kMinorVersion = 0;

}  // namespace ofx
}  // namespace zqf
