// Where OpenFX hosts look for bundles: each folder named in OFX_PLUGIN_PATH, then the platform's
// default folder, which installers fill. Hosts search those folders recursively; the test host
// looks for a named bundle directly inside each, which is where our installers put it.
#pragma once

#include <string>
#include <vector>

namespace zqf {
namespace ofxhost {

// "/usr/OFX/Plugins" on Linux; on Windows "OFX\Plugins" in the common program files folder
// (%CommonProgramFiles%, "C:\Program Files\Common Files" when unset).
std::string defaultPluginFolder();

// The folders searched, in order: those in `pluginPath` (OFX_PLUGIN_PATH's value, separated by
// ':' on Linux and ';' on Windows; null or empty for none), then the default folder under
// `root`. Hosts use root ""; a test hands the root of a package unpacked into a scratch folder,
// so that the real default folder is never touched.
std::vector<std::string> pluginSearchFolders(const char* pluginPath, const std::string& root = "");

// The bundle `name` ("ZQF.ofx.bundle") in the first folder that holds it with this platform's
// binary; "" where none does.
std::string findBundle(const std::string& name, const std::vector<std::string>& folders);

}  // namespace ofxhost
}  // namespace zqf
