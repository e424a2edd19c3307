// A plug-in binary loaded as a shared library, and where a bundle keeps this platform's binary.
// The only platform-specific part of the OFX test host.
#pragma once

#include <string>

namespace zqf {
namespace ofxhost {

class SharedLibrary {
public:
    // Throws OfxHostError with the system's reason when the file cannot be loaded.
    explicit SharedLibrary(const std::string& path);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The exported symbol, or null.
    void* symbol(const char* name) const;

private:
    void* library_;
};

// The folder under a bundle's Contents/ that holds this platform's binary: "Linux-x86-64" or
// "Win64".
const char* bundlePlatformFolder();

}  // namespace ofxhost
}  // namespace zqf
