// "zqf-host render MODULE INPUT OUTPUT": image files through the effect, one frame or a sequence.
#pragma once

#include "CommandLine.h"

namespace zqf {
namespace tool {

int runRender(const RenderOptions& options);

}  // namespace tool
}  // namespace zqf
