// MODULE on the command line. For the AE edition a module file's path, or the short name of a
// module installed beside zqf-host ("clamp" for zqf_clamp.so, "soft_clip" for zqf_soft_clip.so);
// for the OFX edition a plug-in's identifier, or the same short name for ours
// ("com.quillonworks.ZQFClamp", "com.quillonworks.ZQFSoftClip") in the bundle ZQF.ofx.bundle.
#pragma once

#include <string>
#include <vector>

namespace zqf {
namespace tool {

// The short names resolve beside the running executable first; a zqf-host run from the build
// tree, where the modules live in their own folders, falls back to the modules it was built with.
std::string resolveModulePath(const std::string& module);

// The plug-in identifier a short name stands for; any other MODULE is taken as an identifier.
std::string resolvePluginIdentifier(const std::string& module);

// --bundle's path, or for "" the bundle installed beside zqf-host (dist/linux/zqf-host,
// dist/ofx/ZQF.ofx.bundle); a zqf-host run from the build tree falls back to the bundle it was
// built with.
std::string resolveBundlePath(const std::string& bundle);

// "clamp", "soft_clip": every short name, in order.
std::vector<std::string> moduleShortNames();
// The short names for a message: "clamp or soft_clip".
std::string shortNamesText();

}  // namespace tool
}  // namespace zqf
