/*
 * Turns the text given for MODULE and --bundle into paths and identifiers by way of one table of
 * short names. A name in the table, or an empty bundle path, starts a search through places worked
 * out from the running program's own location; other text passes through unchanged and unchecked.
 * A search returns a path even when nothing exists there, so the caller has to deal with a missing
 * file.
 */
#include "ModulePath.h"

#include "PluginSearch.h"

#include <OpenImageIO/filesystem.h>
#include <OpenImageIO/sysutil.h>

#include <cstdlib>
#include <initializer_list>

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

// The order of the rows is the order of moduleShortNames and of the names in messages. A row
// serves both editions: file and built for the module path, identifier for the OFX lookup.
const ShortName kShortNames[] = {
    {"clamp", "zqf_clamp.so", ZQF_BUILT_CLAMP_MODULE, "com.quillonworks.ZQFClamp"},
    {"soft_clip", "zqf_soft_clip.so", ZQF_BUILT_SOFT_CLIP_MODULE, "com.quillonworks.ZQFSoftClip"},
};

const char* const kBundleName = "ZQF.ofx.bundle";

// The first of the paths that exists; "" where none does or the path is "".
std::string firstExisting(std::initializer_list<std::string> paths) {
    for (const std::string& path : paths)
        if (!path.empty() && OIIO::Filesystem::exists(path)) return path;
    return "";
}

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
    // For /usr/bin/zqf-host, programDir is /usr/bin and the prefix /usr, which makes
    // /usr/ofx/ZQF.ofx.bundle the first candidate.
    const std::string prefix = OIIO::Filesystem::parent_path(programDir());
    const std::string installed = prefix + "/ofx/" + kBundleName;
    // The Linux package's layout: /usr/bin/zqf-host and /usr/OFX/Plugins/ZQF.ofx.bundle. Taken
    // relative to the program, it holds for the package unpacked under any root as well.
    const std::string packaged = prefix + "/OFX/Plugins/" + kBundleName;
    const std::string found = firstExisting({installed, packaged, ZQF_BUILT_OFX_BUNDLE});
    if (!found.empty()) return found;
    // The plug-in search folders come last, so a bundle that sits with this program wins over one
    // installed for hosts in general.
    const std::string searched = ofxhost::findBundle(
        kBundleName, ofxhost::pluginSearchFolders(std::getenv("OFX_PLUGIN_PATH")));
    return searched.empty() ? installed : searched;
}

std::string resolveModulePath(const std::string& module) {
    for (const ShortName& shortName : kShortNames) {
        if (module != shortName.name) continue;
        const std::string beside = programDir() + "/" + shortName.file;
        // The Linux package keeps the modules in a folder of their own: /usr/lib/zqf.
        const std::string packaged =
            OIIO::Filesystem::parent_path(programDir()) + "/lib/zqf/" + shortName.file;
        const std::string found = firstExisting({beside, packaged, shortName.built});
        return found.empty() ? beside : found;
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
    // The last name is joined with "or", those between with a comma: three names would read "a, b
    // or c".
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

}  // namespace tool
}  // namespace zqf
