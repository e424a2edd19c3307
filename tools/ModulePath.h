// MODULE on the command line: a module file's path, or the short name of a module installed
// beside zqf-host ("clamp" for zqf_clamp.so, "soft_clip" for zqf_soft_clip.so).
#pragma once

#include <string>
#include <vector>

namespace zqf {
namespace tool {

// The short names resolve beside the running executable first; a zqf-host run from the build
// tree, where the modules live in their own folders, falls back to the modules it was built with.
std::string resolveModulePath(const std::string& module);

// "clamp", "soft_clip": every short name, in order.
std::vector<std::string> moduleShortNames();
// The short names for a message: "clamp or soft_clip".
std::string shortNamesText();

}  // namespace tool
}  // namespace zqf
