/*
 * Loads a binary when the object is made and unloads it when the object goes, through LoadLibraryW
 * on Windows and dlopen elsewhere. Addresses taken from symbol() are therefore only usable while
 * the object lives.
 */
#include "SharedLibrary.h"

#include "OfxHostError.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace zqf {
namespace ofxhost {

#ifdef _WIN32
namespace {

// Paths are UTF-8 throughout; Windows takes them as UTF-16, with backslashes.
std::wstring widened(const std::string& path) {
    // Length -1 makes the count include the terminating null: "a/b" gives 4, and the resize below
    // brings the string back to 3.
    const int count = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    if (count <= 0) {
        throw OfxHostError(path + ": not a UTF-8 path");
    }
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, &wide[0], count);
    wide.resize(static_cast<std::size_t>(count) - 1);
    for (wchar_t& c : wide) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    return wide;
}

}  // namespace

SharedLibrary::SharedLibrary(const std::string& path)
    : library_(reinterpret_cast<void*>(LoadLibraryW(widened(path).c_str()))) {
    if (!library_) {
        throw OfxHostError(path + ": cannot load the binary (error " +
                           std::to_string(GetLastError()) + ")");
    }
}

// A constructor that throws runs no destructor, so library_ is not null here.
SharedLibrary::~SharedLibrary() { FreeLibrary(static_cast<HMODULE>(library_)); }

void* SharedLibrary::symbol(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library_), name));
}

const char* bundlePlatformFolder() { return "Win64"; }
#else
// RTLD_NOW makes an unresolved symbol fail here rather than at a later call; RTLD_LOCAL keeps the
// binary's symbols from resolving those of libraries loaded afterwards.
SharedLibrary::SharedLibrary(const std::string& path)
    : library_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!library_) {
        // Read once into a variable, because dlerror() clears the message it returns.
        const char* reason = dlerror();
        throw OfxHostError(path + ": cannot load the binary: " + (reason ? reason : "unknown"));
    }
}

SharedLibrary::~SharedLibrary() { dlclose(library_); }

void* SharedLibrary::symbol(const char* name) const { return dlsym(library_, name); }

const char* bundlePlatformFolder() { return "Linux-x86-64"; }
#endif

}  // namespace ofxhost
}  // namespace zqf
