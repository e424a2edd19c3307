#include "ModulePath.h"

#include <OpenImageIO/filesystem.h>
#include <OpenImageIO/sysutil.h>

namespace zqf {
namespace tool {

namespace {

struct ShortName {
    const char* name;
    const char* file;
    const char* built;
    const char* identifier;
};

#ifndef ZQF_BUILT_CLAMP_MODULE
#define ZQF_BUILT_CLAMP_MODULE ""
#endif
#ifndef ZQF_BUILT_SOFT_CLIP_MODULE
#define ZQF_BUILT_SOFT_CLIP_MODULE ""
#endif
#ifndef ZQF_BUILT_OFX_BUNDLE
#define ZQF_BUILT_OFX_BUNDLE ""
#endif

const ShortName kShortNames[] = {
    {"clamp", "zqf_clamp.so", ZQF_BUILT_CLAMP_MODULE, "com.quillonworks.ZQFClamp"},
    {"soft_clip", "zqf_soft_clip.so", ZQF_BUILT_SOFT_CLIP_MODULE, "com.quillonworks.ZQFSoftClip"},
};

std::string programDir() {
    return OIIO::Filesystem::parent_path(OIIO::Sysutil::this_program_path());
}

}  // namespace

std::string resolvePluginIdentifier(const std::string& module) {
    for (const ShortName& shortName : kShortNames)
        if (module == shortName.name) return shortName.identifier;
    return module;
}

std::string resolveBundlePath(const std::string& bundle) {
    if (!bundle.empty()) return bundle;
    const std::string installed =
        OIIO::Filesystem::parent_path(programDir()) + "/ofx/ZQF.ofx.bundle";
    if (OIIO::Filesystem::exists(installed) || *ZQF_BUILT_OFX_BUNDLE == '\0') return installed;
    return ZQF_BUILT_OFX_BUNDLE;
}

std::string resolveModulePath(const std::string& module) {
    for (const ShortName& shortName : kShortNames) {
        if (module != shortName.name) continue;
        const std::string beside = programDir() + "/" + shortName.file;
        if (OIIO::Filesystem::exists(beside) || *shortName.built == '\0') return beside;
        return shortName.built;
    }
    return module;
}

std::vector<std::string> moduleShortNames() {
    std::vector<std::string> names;
    for (const ShortName& shortName : kShortNames) names.push_back(shortName.name);
    return names;
}

std::string shortNamesText() {
    const std::vector<std::string> names = moduleShortNames();
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

}  // namespace tool
}  // namespace zqf
