#include "Module.h"

#include "HostError.h"
#include "PrivateCopy.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace zqf {
namespace host {
namespace {

#ifdef _WIN32
void* openLibrary(const std::string& path) {
    HMODULE library = LoadLibraryA(path.c_str());
    if (!library) {
        throw HostError("cannot load the module (error " + std::to_string(GetLastError()) + ")");
    }
    return reinterpret_cast<void*>(library);
}

void* findSymbol(void* library, const std::string& name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name.c_str()));
}

void closeLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }
#else
void* openLibrary(const std::string& path) {
    // RTLD_LOCAL keeps the module's symbols out of the next module's way, as the two plug-ins
    // define the same framework functions.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        throw HostError(std::string("cannot load the module: ") + (reason ? reason : "unknown"));
    }
    return library;
}

void* findSymbol(void* library, const std::string& name) { return dlsym(library, name.c_str()); }

void closeLibrary(void* library) { dlclose(library); }
#endif

void unload(void* library, const std::string& copyPath) {
    if (library) {
        closeLibrary(library);
    }
    if (!copyPath.empty()) {
        removePrivateCopy(copyPath);
    }
}

}  // namespace

Module::Module(const std::string& path, bool freshCopy) : path_(path) {
    try {
        // The host reads the list before it loads anything, so a module it refuses never runs
        // a line of its code.
        const std::vector<std::uint8_t> bytes = readPropertyListBytes(path);
        propertyList_ = parsePropertyList(bytes.data(), bytes.size());
        loadedPath_ = freshCopy ? makePrivateCopy(path) : std::string();
        library_ = openLibrary(freshCopy ? loadedPath_ : path);
        entryPoint_ =
            reinterpret_cast<PF_EntryPointFunc>(findSymbol(library_, propertyList_.entryPoint));
        if (!entryPoint_) {
            throw HostError("the module exports no " + propertyList_.entryPoint +
                            ", the entry point its property list names");
        }
    } catch (const HostError& error) {
        unload(library_, loadedPath_);
        throw HostError(path + ": " + error.what());
    }
}

Module::~Module() { unload(library_, loadedPath_); }

}  // namespace host
}  // namespace zqf
