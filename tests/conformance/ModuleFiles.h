// The module files the conformance tests load: the ones this build made, or, when
// ZQF_MODULE_DIR names a folder, the files of the same names in it: modules built elsewhere, with
// another compiler or against the vendor's headers (./run conformance DIR).
#pragma once

#include <cstdlib>
#include <string>

namespace zqf {
namespace test {

inline std::string moduleFile(const std::string& built) {
    const char* dir = std::getenv("ZQF_MODULE_DIR");
    if (!dir || !*dir) {
        return built;
    }
    const std::size_t slash = built.find_last_of("/\\");
    return std::string(dir) + "/" + built.substr(slash == std::string::npos ? 0 : slash + 1);
}

}  // namespace test
}  // namespace zqf
