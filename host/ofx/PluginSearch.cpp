/*
 * Splits a search path into an ordered folder list and picks the first folder whose copy of a
 * named bundle has a binary that opens for reading. The default folder goes last, so a listed
 * folder wins over it.
 */
#include "PluginSearch.h"

#include "Binary.h"

#include <cstdlib>
#include <fstream>

namespace zqf {
namespace ofxhost {

namespace {

#ifdef _WIN32
const char kPathSeparator = ';';
#else
const char kPathSeparator = ':';
#endif

}  // namespace

std::string defaultPluginFolder() {
#ifdef _WIN32
    const char* common = std::getenv("CommonProgramFiles");
    return std::string(common && *common ? common : "C:\\Program Files\\Common Files") +
           "\\OFX\\Plugins";
#else
    return "/usr/OFX/Plugins";
#endif
}

std::vector<std::string> pluginSearchFolders(const char* pluginPath, const std::string& root) {
    std::vector<std::string> folders;
    const std::string path = pluginPath ? pluginPath : "";
    std::size_t start = 0;
    // On Linux "/a::/b" gives "/a" and "/b": the empty piece between the colons has end equal to
    // start and is skipped.
    while (start < path.size()) {
        std::size_t end = path.find(kPathSeparator, start);
        if (end == std::string::npos) end = path.size();
        if (end > start) folders.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    folders.push_back(root + defaultPluginFolder());
    return folders;
}

std::string findBundle(const std::string& name, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        const std::string bundle = folder + "/" + name;
        // Opening the binary is the test, so a bundle folder without one is passed over.
        if (std::ifstream(Binary::binaryPath(bundle), std::ios::binary).good()) return bundle;
    }
    return "";
}

}  // namespace ofxhost
}  // namespace zqf
