// The memory suite over the host's memory pool; freeing what the pool did not hand out is a
// violation.
#include "Suites.h"

#include "SuiteGuard.h"

namespace zqf {
namespace ofxhost {
namespace {

OfxStatus memoryAlloc(void*, size_t bytes, void** address) {
    return guarded("memoryAlloc", [&] {
        TestHost* host = TestHost::current();
        if (!address || !host) {
            return kOfxStatErrValue;
        }
        *address = host->memory().allocate(bytes);
        return *address ? kOfxStatOK : kOfxStatErrMemory;
    });
}

OfxStatus memoryFree(void* address) {
    TestHost* host = TestHost::current();
    return host && host->memory().release(address)
               ? kOfxStatOK
               : misuse("memoryFree of memory the host did not hand out", kOfxStatErrBadHandle);
}

}  // namespace

const OfxMemorySuiteV1* memorySuite() {
    static const OfxMemorySuiteV1 suite = {memoryAlloc, memoryFree};
    return &suite;
}

}  // namespace ofxhost
}  // namespace zqf
