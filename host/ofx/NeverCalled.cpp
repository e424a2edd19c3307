/*
 * Logs a call to a slot as a violation on the current host; without a host it prints the slot and
 * aborts, so the call cannot go unnoticed.
 */
#include "NeverCalled.h"

#include "TestHost.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zqf {
namespace ofxhost {

void recordNeverCalled(const char* slot) {
    TestHost* host = TestHost::current();
    if (!host) {
        std::fprintf(stderr, "zqf OFX test host: %s called with no host alive\n", slot);
        std::abort();
    }
    host->violation(std::string("called ") + slot + ", which the host does not provide");
}

}  // namespace ofxhost
}  // namespace zqf
