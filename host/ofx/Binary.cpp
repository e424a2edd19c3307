/*
 * Turns a bundle folder into ready plug-in records: the binary's path is worked out from the
 * folder's name, the library is loaded from it, and the entry points found there are called in a
 * fixed order. The constructor either ends with one Plugin for each index or throws. Lookups then
 * hand out references to objects that plugins_ owns, so they last no longer than the Binary.
 */
#include "Binary.h"

#include "OfxHostError.h"
#include "TestHost.h"

namespace zqf {
namespace ofxhost {
namespace {

const std::string kBundleSuffix = ".ofx.bundle";

}  // namespace

std::string Binary::binaryPath(const std::string& bundle) {
    std::string folder = bundle;
    // Trailing separators would leave an empty name after the last slash. "/a/Foo.ofx.bundle/"
    // becomes "/a/Foo.ofx.bundle", and the result is
    // "/a/Foo.ofx.bundle/Contents/<platform>/Foo.ofx". The size check stops a lone "/" from being
    // stripped to nothing.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    const std::size_t slash = folder.find_last_of("/\\");
    const std::string name = folder.substr(slash == std::string::npos ? 0 : slash + 1);
    // A name exactly as long as the suffix has no NAME part, so it is refused too; the length test
    // also keeps the subtraction below from wrapping.
    if (name.size() <= kBundleSuffix.size() ||
        name.compare(name.size() - kBundleSuffix.size(), kBundleSuffix.size(), kBundleSuffix) !=
            0) {
        throw OfxHostError(bundle + " is not a bundle folder (NAME" + kBundleSuffix + ")");
    }
    const std::string binary = name.substr(0, name.size() - std::string(".bundle").size());
    return folder + "/Contents/" + bundlePlatformFolder() + "/" + binary;
}

Binary::Binary(TestHost& host, const std::string& bundle)
    : path_(binaryPath(bundle)), library_(std::make_unique<SharedLibrary>(path_)) {
    using SetHost = OfxStatus (*)(const OfxHost*);
    using GetNumberOfPlugins = int (*)();
    using GetPlugin = OfxPlugin* (*)(int);
    const auto setHost = reinterpret_cast<SetHost>(library_->symbol("OfxSetHost"));
    const auto count =
        reinterpret_cast<GetNumberOfPlugins>(library_->symbol("OfxGetNumberOfPlugins"));
    const auto get = reinterpret_cast<GetPlugin>(library_->symbol("OfxGetPlugin"));
    // OfxSetHost is optional and may be null here; the other two are not.
    if (!count || !get) {
        throw OfxHostError(path_ + " exports no OfxGetNumberOfPlugins or no OfxGetPlugin");
    }
    TestHost::Scope scope(host);
    exportsSetHost_ = setHost != nullptr;
    if (setHost && setHost(host.ofxHost()) != kOfxStatOK) {
        throw OfxHostError(path_ + " refused OfxSetHost");
    }
    const int plugins = count();
    if (plugins < 0) {
        throw OfxHostError(path_ + " counts " + std::to_string(plugins) + " plug-ins");
    }
    for (int i = 0; i < plugins; ++i) {
        const OfxPlugin* record = get(i);
        if (!record) {
            throw OfxHostError(path_ + " has no plug-in record " + std::to_string(i));
        }
        plugins_.push_back(std::make_unique<Plugin>(host, *record, bundle));
    }
}

Binary::~Binary() {
    // Runs before any member is destroyed, so library_ is still loaded for the unload calls.
    // Members then go in reverse order of declaration, plugins_ before library_, and that order
    // must stay.
    for (const auto& plugin : plugins_) {
        if (plugin->loaded()) {
            plugin->unload();
        }
    }
}

Plugin& Binary::plugin(int index) const {
    if (index < 0 || index >= pluginCount()) {
        throw OfxHostError(path_ + " has no plug-in " + std::to_string(index));
    }
    return *plugins_[static_cast<std::size_t>(index)];
}

Plugin& Binary::plugin(const std::string& identifier) const {
    for (const auto& plugin : plugins_) {
        if (plugin->identifier() == identifier) {
            return *plugin;
        }
    }
    throw OfxHostError(path_ + " has no plug-in " + identifier);
}

}  // namespace ofxhost
}  // namespace zqf
