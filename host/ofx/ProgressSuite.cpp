// The progress suite, versions 1 and 2: calls noted in the host's log; an update answers
// kOfxStatReplyNo once the host was asked to abort.
#include "Suites.h"

#include "SuiteGuard.h"

namespace zqf {
namespace ofxhost {
namespace {

OfxStatus note(const std::string& what) {
    return guarded("progress", [&] {
        if (TestHost* host = TestHost::current()) {
            host->recordProgress(what);
        }
        return kOfxStatOK;
    });
}

OfxStatus progressStartV1(void*, const char* label) {
    return note(std::string("start ") + (label ? label : ""));
}

OfxStatus progressStartV2(void*, const char* label, const char*) {
    return progressStartV1(nullptr, label);
}

OfxStatus progressUpdate(void*, double progress) {
    const OfxStatus status = note("update " + std::to_string(progress));
    TestHost* host = TestHost::current();
    return status == kOfxStatOK && host && host->abortRequested() ? kOfxStatReplyNo : status;
}

OfxStatus progressEnd(void*) { return note("end"); }

}  // namespace

const OfxProgressSuiteV1* progressSuiteV1() {
    static const OfxProgressSuiteV1 suite = {progressStartV1, progressUpdate, progressEnd};
    return &suite;
}

const OfxProgressSuiteV2* progressSuiteV2() {
    static const OfxProgressSuiteV2 suite = {progressStartV2, progressUpdate, progressEnd};
    return &suite;
}

}  // namespace ofxhost
}  // namespace zqf
