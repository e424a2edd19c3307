// The module files the conformance tests load: the ones this build made, or, when
// ZQF_MODULE_DIR names a folder, the files of the same names in it: modules built elsewhere, with
// another compiler or against the vendor's headers (./run conformance DIR).
#pragma once

#include <cstdlib>
#include <string>

namespace zqf {
namespace test {

// The last part of a path, after its folders.
inline std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return path.substr(slash == std::string::npos ? 0 : slash + 1);
}

inline std::string moduleFile(const std::string& built) {
    const char* dir = std::getenv("ZQF_MODULE_DIR");
    if (!dir || !*dir) {
        return built;
    }
    return std::string(dir) + "/" + fileName(built);
}

// A module file's name without folder and suffix ("zqf_clamp"), to name test instances by
// module rather than by a path that depends on where the files are.
inline std::string moduleName(const std::string& path) {
    const std::string name = fileName(path);
    return name.substr(0, name.find('.'));
}

}  // namespace test
}  // namespace zqf
