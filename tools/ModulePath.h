// MODULE on the command line. For the AE edition a module file's path, or the short name of a
// module installed beside zqf-host ("clamp" for zqf_clamp.so, "soft_clip" for zqf_soft_clip.so);
// for the OFX edition a plug-in's identifier, or the same short name for ours
// ("com.quillonworks.ZQFClamp", "com.quillonworks.ZQFSoftClip") in the bundle ZQF.ofx.bundle.
#pragma once

#include <string>
#include <vector>

namespace zqf {
namespace tool {

// The short names resolve beside the running executable first, then in the Linux package's
// folder (/usr/bin/zqf-host, /usr/lib/zqf/zqf_clamp.so); a zqf-host run from the build tree,
// where the modules live in their own folders, falls back to the modules it was built with.
std::string resolveModulePath(const std::string& module);

// The plug-in identifier a short name stands for; any other MODULE is taken as an identifier.
std::string resolvePluginIdentifier(const std::string& module);

// --bundle's path, or for "" the first ZQF.ofx.bundle there is of: the one installed beside
// zqf-host (dist/linux/zqf-host, dist/ofx/ZQF.ofx.bundle), the Linux package's
// (/usr/bin/zqf-host, /usr/OFX/Plugins/ZQF.ofx.bundle), the bundle a zqf-host run from the build
// tree was built with, and the one OpenFX hosts would find (OFX_PLUGIN_PATH, the default folder).
// Where there is none, the first, whose absence the error names.
std::string resolveBundlePath(const std::string& bundle);

// "clamp", "soft_clip": every short name, in order.
std::vector<std::string> moduleShortNames();
// The short names for a message: "clamp or soft_clip".
std::string shortNamesText();

}  // namespace tool
}  // namespace zqf
