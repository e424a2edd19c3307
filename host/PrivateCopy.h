// A module file copied to a directory of its own, so that loading it gives a new instance of
// the library: the loader would hand back the already-loaded one for the original path.
#pragma once

#include <string>

namespace zqf {
namespace host {

// Copies the file into a new private temporary directory and returns the copy's path. Throws
// HostError when it cannot.
std::string makePrivateCopy(const std::string& path);

// Removes the copy and its directory; never throws, since it runs on unload.
void removePrivateCopy(const std::string& copyPath) noexcept;

}  // namespace host
}  // namespace zqf
