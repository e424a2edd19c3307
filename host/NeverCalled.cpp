/*
 * Turns a record name and a byte offset into one text, which either joins the current host's
 * refused calls or goes to stderr just before the process aborts.
 */
#include "NeverCalled.h"

#include "HostImpl.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zqf {
namespace host {

void recordNeverCalled(const char* record, std::size_t offset) {
    const std::string call = std::string(record) + " slot at byte " + std::to_string(offset);
    Host::Impl* host = Host::Impl::current;
    if (!host) {
        std::fprintf(stderr, "zqf host: %s called outside a command's thread\n", call.c_str());
        std::abort();
    }
    host->log().refusedCalls.push_back(call);
}

}  // namespace host
}  // namespace zqf
