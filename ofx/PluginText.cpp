/*
 * Builds the version and description texts from the shared version constants, so both state the
 * same number.
 */
#include "PluginText.h"

#include "PluginVersion.h"

namespace zqf {
namespace ofx {

std::string versionLabel() {
    return std::to_string(kMajorVersion) + "." + std::to_string(kMinorVersion);
}

std::string pluginDescription(const EffectCore& core) {
    return std::string(core.name) + " v" + versionLabel() + "\n" + core.description;
}

}  // namespace ofx
}  // namespace zqf
