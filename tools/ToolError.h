// The two ways a command ends early. A refusal is the caller's mistake, found before anything is
// rendered or written; a failure is the world's (a file, the module, a render), found on the way.
// Scripts tell them apart by the exit status.
#pragma once

#include <stdexcept>
#include <string>

namespace zqf {
namespace tool {

const int kExitFailure = 1;
const int kExitRefused = 2;

class Refusal : public std::runtime_error {
public:
    explicit Refusal(const std::string& what) : std::runtime_error(what) {}
};

class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace tool
}  // namespace zqf
