// Everything the host refuses: a module file it cannot read or load, a property list that is
// missing or malformed, a world or handle it cannot make. The message names what is wrong.
#pragma once

#include <stdexcept>
#include <string>

namespace zqf {
namespace host {

class HostError : public std::runtime_error {
public:
    explicit HostError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace host
}  // namespace zqf
