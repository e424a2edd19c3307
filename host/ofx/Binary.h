// A bundle's binary, found and loaded as hosts do: NAME.ofx.bundle/Contents/<platform>/NAME.ofx,
// OfxSetHost called first when it is exported, then OfxGetNumberOfPlugins and OfxGetPlugin for
// each plug-in.
#pragma once

#include "Plugin.h"
#include "SharedLibrary.h"

#include <memory>
#include <string>
#include <vector>

namespace zqf {
namespace ofxhost {

class TestHost;

class Binary {
public:
    // This platform's binary in the bundle folder; throws OfxHostError for a folder whose name
    // does not end in ".ofx.bundle".
    static std::string binaryPath(const std::string& bundle);

    // Throws OfxHostError when the binary cannot be loaded, lacks OfxGetNumberOfPlugins or
    // OfxGetPlugin, refuses OfxSetHost, or hands out no record for an index.
    Binary(TestHost& host, const std::string& bundle);
    // Unloads each plug-in still loaded, then the binary. Every instance must be gone first.
    ~Binary();
    Binary(const Binary&) = delete;
    Binary& operator=(const Binary&) = delete;

    const std::string& path() const { return path_; }
    bool exportsSetHost() const { return exportsSetHost_; }
    int pluginCount() const { return static_cast<int>(plugins_.size()); }
    Plugin& plugin(int index) const;
    // Throws OfxHostError when no plug-in of the binary has the identifier.
    Plugin& plugin(const std::string& identifier) const;

private:
    std::string path_;
    std::unique_ptr<SharedLibrary> library_;
    bool exportsSetHost_ = false;
    std::vector<std::unique_ptr<Plugin>> plugins_;
};

}  // namespace ofxhost
}  // namespace zqf
