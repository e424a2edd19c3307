// A module file loaded at run time: its property list read and checked first, as the host
// application reads it, then the library loaded and its entry point found.
#pragma once

#include "HostApi.h"
#include "PropertyList.h"

#include <string>

namespace zqf {
namespace host {

class Module {
public:
    // Reads the property list, refuses a module whose list is missing or malformed, loads the
    // library and finds the entry point the list names. With freshCopy the library is loaded from
    // a private copy of the file, so no earlier command (global setup above all) has run in it.
    // Throws HostError naming the file and what is wrong.
    explicit Module(const std::string& path, bool freshCopy = false);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    const std::string& path() const { return path_; }
    // The private copy the library was loaded from, or "" when it was loaded in place.
    const std::string& loadedPath() const { return loadedPath_; }
    const PropertyList& propertyList() const { return propertyList_; }
    PF_EntryPointFunc entryPoint() const { return entryPoint_; }

private:
    std::string path_;
    std::string loadedPath_;  // the private copy, removed again on unload
    PropertyList propertyList_;
    void* library_ = nullptr;
    PF_EntryPointFunc entryPoint_ = nullptr;
};

}  // namespace host
}  // namespace zqf
