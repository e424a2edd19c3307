#include "InterruptGuard.h"

#include "ToolError.h"

#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

namespace zqf {
namespace tool {

namespace {

// A handler may only read memory that is complete, so a path is written into the slot the
// handler is not looking at and then published by the slot's number alone, which is lock-free.
char gPaths[2][PATH_MAX + 1];
std::atomic<int> gCurrent(-1);
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads gCurrent");

// Only async-signal-safe calls: unlink and _exit. Any thread may run it, a render thread too.
extern "C" void onInterrupt(int signal) {
    const int slot = gCurrent.load();
    if (slot >= 0) unlink(gPaths[slot]);
    _exit(128 + signal);
}

}  // namespace

void installInterruptHandlers() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM})
        if (sigaction(signal, &action, nullptr) != 0)
            throw Failure(std::string("cannot handle interrupts: ") + std::strerror(errno));
}

void removeOnInterrupt(const std::string& path) {
    if (path.size() > PATH_MAX) throw Failure("cannot write " + path + ": the path is too long");
    const int slot = gCurrent.load() == 0 ? 1 : 0;
    std::memcpy(gPaths[slot], path.c_str(), path.size() + 1);
    gCurrent.store(slot);
}

void removeNothingOnInterrupt() { gCurrent.store(-1); }

}  // namespace tool
}  // namespace zqf
