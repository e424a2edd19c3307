// Ctrl-C (SIGINT) and SIGTERM while zqf-host runs: the hidden temporary file being written, if
// any, is removed and the process ends at once with status 128 plus the signal's number, as a
// shell reports a process that a signal ended. The target beside the temporary file is never
// touched, so an existing OUTPUT stays as it was.
#pragma once

#include <string>

namespace zqf {
namespace tool {

void installInterruptHandlers();

// The file an interrupt removes from now on, replacing the one before; Failure when the path is
// too long to be held for the handler.
void removeOnInterrupt(const std::string& path);
// From now on an interrupt removes nothing.
void removeNothingOnInterrupt();

}  // namespace tool
}  // namespace zqf
